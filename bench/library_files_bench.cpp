// Books in and out of the library, and the recycle bin, at the sizes a long novel reaches:
// - Import of a backup of 2,000 chapters in 20 volumes (5,000,000 characters) and 50 notes,
//   from the chosen file to "导入成功", with the UI thread's longest stretch (1 ms ticker).
//   Baseline: the same rows written by a plain loop of INSERTs in one transaction.
// - Export of that book as text, to the written file. Baseline: the texts read by one plain
//   SELECT, concatenated and written.
// - The recycle page with 2,000 entries: reload to the painted page, and select-all with the
//   bar updated. Baseline: a plain QTableWidget filled with the same rows and painted.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/book_text_utils.h"
#include "core/database/qv_file_utils.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/recycle/recycle_page_desktop.h"
#include "features/recycle/recycle_page_logic.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/share_utils.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <zip.h>

namespace {

using BenchSupport::StretchMeter;

int volumes()
{
    return BenchSupport::smoke() ? 2 : 20;
}
int chaptersPerVolume()
{
    return BenchSupport::smoke() ? 3 : 100;
}
int notes()
{
    return BenchSupport::smoke() ? 2 : 50;
}
constexpr int kChapterLength = 2500; // 2,000 x 2,500 = 5,000,000 characters
int recycleEntries()
{
    return BenchSupport::smoke() ? 20 : 2000;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void openLibrary()
{
    static const bool opened = [] {
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        QCoro::waitFor(WorkerMangerUtils::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000b"));
        QCoro::waitFor(AppDb::initAt(folder().filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        return true;
    }();
    Q_UNUSED(opened);
}

QString chapterText(int i)
{
    return QString::number(i) + BenchSupport::prose(kChapterLength - QString::number(i).size());
}

// The two texts of the backup, as the export writes them.
QByteArray mainText()
{
    QString text = QStringLiteral("书名：长夜\n作者：某人\n标签：玄幻\n");
    for (int v = 0; v < volumes(); ++v) {
        for (int c = 0; c < chaptersPerVolume(); ++c) {
            text +=
                QStringLiteral("第%1卷 | 第%2章\n").arg(v + 1).arg(v * chaptersPerVolume() + c + 1);
            text += chapterText(c) + u'\n';
        }
    }
    return text.toUtf8();
}

QByteArray relateText()
{
    QString text;
    for (int n = 0; n < notes(); ++n)
        text += QStringLiteral(" | 设定%1\n").arg(n + 1) + BenchSupport::prose(800) + u'\n';
    return text.toUtf8();
}

const QString &backupFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("长夜.qv"));
        const QByteArray main = mainText();
        const QByteArray relate = relateText();
        int error = 0;
        zip_t *archive =
            zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive)
            throw std::runtime_error("cannot create the backup");
        for (const auto &[name, data] : {std::pair{QStringLiteral("正文.txt"), &main},
                                         std::pair{QStringLiteral("作品相关.txt"), &relate}}) {
            zip_source_t *source = zip_source_buffer(archive, data->constData(), data->size(), 0);
            if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
                throw std::runtime_error("cannot add to the backup");
        }
        if (zip_close(archive) != 0)
            throw std::runtime_error("cannot write the backup");
        return file;
    }();
    return path;
}

// Runs a prepared statement again with new values.
void again(DbStatement &statement)
{
    sqlite3_reset(statement.handle());
}

// The import as the shelf's "导入作品" runs it, with the file already chosen and the loading
// dialog left out; the outcome is the text the writer would be shown.
QString importBySelect(const QString &file)
{
    auto outcome = std::make_shared<QString>(QStringLiteral("导入成功"));
    QvFileUtils::setImportUi(
        {.pickFile = [file]() -> QCoro::Task<QString> { co_return file; },
         .duringLoading = [](QString, std::function<QCoro::Task<>()> step) -> QCoro::Task<> {
             co_await step();
         },
         .showFailure = [outcome](QString text) -> QCoro::Task<> {
             *outcome = text;
             co_return;
         }});
    QCoro::waitFor(QvFileUtils::importQvFileBySelect());
    return *outcome;
}

void BM_ImportBackup(benchmark::State &state)
{
    openLibrary();
    const QString file = backupFile();
    qint64 longest = 0;
    for (auto _ : state) {
        StretchMeter meter;
        const QString outcome = importBySelect(file);
        longest = std::max(longest, meter.longestMs());
        if (outcome != QStringLiteral("导入成功"))
            throw std::runtime_error(outcome.toStdString());
        state.PauseTiming();
        SyncNeed::isNeedSync().set(false);
        state.ResumeTiming();
    }
    state.counters["ui_longest_stretch_ms"] = double(longest);
}
BENCHMARK(BM_ImportBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BaselinePlainInserts(benchmark::State &state)
{
    openLibrary();
    QList<QString> chapters;
    for (int c = 0; c < chaptersPerVolume(); ++c)
        chapters.append(chapterText(c));
    const QString note = BenchSupport::prose(800);
    int round = 0;
    for (auto _ : state) {
        const QString prefix = QStringLiteral("plain%1_").arg(++round);
        auto insert = [&](DbConnection &db) {
            db.transaction([&] {
                DbStatement book = db.prepare(
                    "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, flag, "
                    "cover, brief, seq, groupId) VALUES (?, 'add', 1, 1, '长夜', '某人', '玄幻', "
                    "'', '', 0, '')");
                book.bindAll(prefix + QStringLiteral("book"));
                book.exec();
                DbStatement volume = db.prepare(
                    "INSERT INTO tb_volume (id, sync, createTime, updateTime, name, bookId, seq) "
                    "VALUES (?, 'add', 1, 1, ?, ?, ?)");
                DbStatement article = db.prepare(
                    "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, brief, "
                    "bookId, volumeId, seq, wordsNumText, wordsNumAll, text) VALUES (?, 'add', 1, "
                    "1, ?, ?, '', ?, ?, ?, 2400, 2500, ?)");
                qint64 seq = 0;
                for (int v = 0; v < volumes(); ++v) {
                    const QString volumeId = prefix + QStringLiteral("v%1").arg(v);
                    volume.bindAll(volumeId, QStringLiteral("第%1卷").arg(v + 1),
                                   prefix + QStringLiteral("book"), qint64(v));
                    volume.exec();
                    again(volume);
                    for (int c = 0; c < chaptersPerVolume(); ++c) {
                        article.bindAll(prefix + QStringLiteral("c%1").arg(seq),
                                        QStringLiteral("第%1章").arg(seq + 1),
                                        QStringLiteral("chapter"), prefix + QStringLiteral("book"),
                                        volumeId, seq, chapters[c]);
                        article.exec();
                        again(article);
                        ++seq;
                    }
                }
                for (int n = 0; n < notes(); ++n) {
                    article.bindAll(prefix + QStringLiteral("n%1").arg(n),
                                    QStringLiteral("设定%1").arg(n + 1), QStringLiteral("relate"),
                                    prefix + QStringLiteral("book"), QString(), qint64(n), note);
                    article.exec();
                    again(article);
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(insert)));
    }
}
BENCHMARK(BM_BaselinePlainInserts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The id of one imported book (imported once if the import benchmark did not run).
QString importedBookId()
{
    openLibrary();
    auto first = [](DbConnection &db) {
        DbStatement select = db.prepare(
            "SELECT id FROM tb_book WHERE name = '长夜' AND id NOT LIKE 'plain%' LIMIT 1");
        return select.step() ? select.text(0) : QString();
    };
    QString id = QCoro::waitFor(AppDb::run(first));
    if (id.isEmpty()) {
        importBySelect(backupFile());
        id = QCoro::waitFor(AppDb::run(first));
    }
    return id;
}

void BM_ExportBookText(benchmark::State &state)
{
    const QString bookId = importedBookId();
    const QString target = folder().filePath(QStringLiteral("export.txt"));
    FileDialogs::setSaveHook(
        [target](const QString &, const QString &, const QString &) { return target; });
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString text = QCoro::waitFor(BookTextUtils::generate(bookId, true, true));
        if (!QCoro::waitFor(
                FileDialogUtils::saveTxtFileToPickDir(QStringLiteral("长夜 - 某人"), text)))
            throw std::runtime_error("the export was not written");
        bytes = QFileInfo(target).size();
    }
    state.counters["file_mb"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportBookText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineSelectAndConcatenate(benchmark::State &state)
{
    const QString bookId = importedBookId();
    const QString target = folder().filePath(QStringLiteral("plain.txt"));
    for (auto _ : state) {
        auto read = [bookId](DbConnection &db) {
            DbStatement select = db.prepare(
                "SELECT name, text FROM tb_article WHERE bookId = ? ORDER BY type, volumeId, seq");
            select.bindAll(bookId);
            QString out;
            while (select.step())
                out += select.text(0) + QStringLiteral("\n\n") + select.text(1) +
                       QStringLiteral("\n\n");
            return out;
        };
        const QString text = QCoro::waitFor(AppDb::run(std::move(read)));
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
            throw std::runtime_error("the plain export was not written");
    }
}
BENCHMARK(BM_BaselineSelectAndConcatenate)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 deleted chapters in the bin, deleted over the last days (all still kept).
void fillRecycleBin()
{
    static const bool filled = [] {
        openLibrary();
        const qint64 now = TimeUtils::now();
        auto fill = [now](DbConnection &db) {
            db.transaction([&] {
                DbStatement insert = db.prepare(
                    "INSERT INTO tb_recycle (id, sync, createTime, updateTime, name, type, "
                    "bookName, wordsNumText, wordsNumAll, text) VALUES (?, 'add', ?, ?, ?, ?, "
                    "'长夜', 2400, 2500, ?)");
                for (int i = 0; i < recycleEntries(); ++i) {
                    const qint64 at = now - qint64(i) * 600'000;
                    insert.bindAll(QStringLiteral("recycle%1").arg(i, 25, 10, QChar(u'0')), at, at,
                                   QStringLiteral("第%1章 风雪夜归人").arg(i + 1),
                                   i % 10 == 0 ? QStringLiteral("relate")
                                               : QStringLiteral("chapter"),
                                   chapterText(i));
                    insert.exec();
                    again(insert);
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return true;
    }();
    Q_UNUSED(filled);
}

std::unique_ptr<QvWindow> recycleWindow()
{
    auto window = std::make_unique<QvWindow>();
    window->resize(1050, 720);
    window->start([] { return new RecyclePageDesktop; });
    window->show();
    QCoro::waitFor(AppDb::barrier());
    QApplication::processEvents();
    return window;
}

void BM_RecycleReload(benchmark::State &state)
{
    fillRecycleBin();
    std::unique_ptr<QvWindow> window = recycleWindow();
    auto *page = window->findChild<RecyclePageDesktop *>();
    for (auto _ : state) {
        QCoro::waitFor(page->logic()->initList());
        window->repaint();
    }
    state.counters["rows"] = double(page->logic()->recycleList.get().size());
}
BENCHMARK(BM_RecycleReload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecycleSelectAll(benchmark::State &state)
{
    fillRecycleBin();
    std::unique_ptr<QvWindow> window = recycleWindow();
    RecyclePageLogic *logic = window->findChild<RecyclePageDesktop *>()->logic();
    for (auto _ : state) {
        state.PauseTiming();
        if (logic->isCheckedAll())
            logic->toggleCheckAll();
        window->repaint();
        state.ResumeTiming();
        logic->toggleCheckAll();
        window->repaint();
    }
    state.counters["checked"] = double(logic->checkedList.get().size());
}
BENCHMARK(BM_RecycleSelectAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineTableWidget(benchmark::State &state)
{
    fillRecycleBin();
    for (auto _ : state) {
        auto read = [](DbConnection &db) {
            DbStatement select = db.prepare(
                "SELECT name, updateTime, type, wordsNumAll, bookName, text FROM tb_recycle "
                "ORDER BY updateTime DESC");
            QList<QStringList> rows;
            while (select.step())
                rows.append({select.text(0), QString::number(select.int64(1)), select.text(2),
                             QString::number(select.int64(3)), select.text(4), select.text(5)});
            return rows;
        };
        const QList<QStringList> rows = QCoro::waitFor(AppDb::run(std::move(read)));
        QTableWidget table(int(rows.size()), 7);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < 5; ++c)
                table.setItem(r, c, new QTableWidgetItem(rows[r][c]));
            table.setItem(r, 5, new QTableWidgetItem(QStringLiteral("预览")));
        }
        table.resize(1050, 720);
        table.show();
        table.repaint();
    }
}
BENCHMARK(BM_BaselineTableWidget)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
