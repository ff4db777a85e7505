// Find and replace in the editor.
// - Find of a common character (about 33,000 matches) in a 1,000,000-character chapter: from
//   the find call to the counter set and the field with its visible highlights painted; and one
//   step to the next match, painted. Baseline: QString::count over the same text.
// - "替换全书" over a book of 2,000 chapters (5,000,000 characters, a match in every chapter) on
//   the store thread, with the UI thread's longest pause while it runs (1 ms ticker). Baseline:
//   the same replacements as bare UPDATEs in one transaction.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/editor/modules/find_replace/tag_find_replace.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

int chapters()
{
    return BenchSupport::smoke() ? 40 : 2'000;
}
int longLength()
{
    return BenchSupport::smoke() ? 10'000 : 1'000'000;
}

const QString kFind = QStringLiteral("雾");

void openLibrary()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000a"));
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        const int count = chapters();
        auto fill = [count](DbConnection &db) {
            db.transaction([&] {
                const QString half = BenchSupport::prose(1'249);
                const QString body = half + QStringLiteral("城门") + half;
                for (int i = 0; i < count; ++i) {
                    DbStatement chapter = db.prepare(
                        "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                        "brief, bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES "
                        "(?, '', 1, 1, ?, 'chapter', '', 'book', '', ?, ?, 2500, 2500)");
                    chapter.bindAll(QStringLiteral("c%1").arg(i),
                                    QStringLiteral("第%1章").arg(i + 1), body, qint64(i));
                    chapter.exec();
                }
                DbStatement big = db.prepare(
                    "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, brief, "
                    "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES ('long', '', "
                    "1, 1, '长章', 'chapter', '', 'other', '', ?, 0, 0, 0)");
                big.bindAll(BenchSupport::prose(longLength()));
                big.exec();
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    Q_UNUSED(dir);
}

struct LongTab
{
    LongTab()
        : logic(*QCoro::waitFor(ArticleHelper::queryById(QStringLiteral("long"))))
        , field(logic.textController())
    {
        field.setMaxLines(0);
        field.resize(800, 600);
        field.show();
        QApplication::processEvents();
    }
    TagLogic logic;
    QvTextField field;
};

void BM_FindCommonCharacterIn1MChapter(benchmark::State &state)
{
    openLibrary();
    LongTab tab;
    for (auto _ : state) {
        tab.logic.find(kFind);
        tab.field.repaint();
        state.PauseTiming();
        if (tab.logic.findCount() < longLength() / 31)
            state.SkipWithError("too few matches");
        tab.logic.find(QString());
        tab.field.repaint();
        state.ResumeTiming();
    }
    state.counters["matches"] = double(BenchSupport::prose(longLength()).count(kFind));
}
BENCHMARK(BM_FindCommonCharacterIn1MChapter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindNextStepIn1MChapter(benchmark::State &state)
{
    openLibrary();
    LongTab tab;
    tab.logic.find(kFind);
    for (auto _ : state) {
        TagFindReplace::findNext(tab.logic);
        tab.field.repaint();
    }
}
BENCHMARK(BM_FindNextStepIn1MChapter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineStringCount1M(benchmark::State &state)
{
    const QString text = BenchSupport::prose(longLength());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.count(kFind));
}
BENCHMARK(BM_BaselineStringCount1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// The UI thread's longest stretch between two 1 ms ticks while it lives.
class PauseMeter
{
public:
    PauseMeter()
    {
        m_sinceTick.start();
        QObject::connect(&m_ticker, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_ticker.start(1);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QElapsedTimer m_sinceTick;
    QTimer m_ticker;
    qint64 m_longest = 0;
};

// Alternates the word back and forth so that every run has a match in every chapter.
void BM_ReplaceWithBook2000Chapters(benchmark::State &state)
{
    openLibrary();
    bool forward = true;
    qint64 longestPause = 0;
    for (auto _ : state) {
        const QString from = forward ? QStringLiteral("城门") : QStringLiteral("城关");
        const QString to = forward ? QStringLiteral("城关") : QStringLiteral("城门");
        forward = !forward;
        PauseMeter meter;
        const ArticleHelper::BookReplace done =
            QCoro::waitFor(ArticleHelper::replaceWithBook(QStringLiteral("book"), from, to));
        longestPause = std::max(longestPause, meter.longestMs());
        if (done.texts != chapters())
            state.SkipWithError("not every chapter replaced");
    }
    state.counters["ui_longest_pause_ms"] = double(longestPause);
}
BENCHMARK(BM_ReplaceWithBook2000Chapters)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);

void BM_BaselineBareUpdatesInOneTransaction(benchmark::State &state)
{
    openLibrary();
    bool forward = true;
    qint64 longestPause = 0;
    for (auto _ : state) {
        PauseMeter meter;
        const QString from = forward ? QStringLiteral("城门") : QStringLiteral("城关");
        const QString to = forward ? QStringLiteral("城关") : QStringLiteral("城门");
        forward = !forward;
        auto job = [from, to](DbConnection &db) {
            int changed = 0;
            db.transaction([&] {
                DbStatement read = db.prepare(
                    "SELECT id, text FROM tb_article WHERE bookId = 'book' AND text LIKE ?");
                read.bindAll(QStringLiteral("%") + from + QStringLiteral("%"));
                QList<std::pair<QString, QString>> rows;
                while (read.step())
                    rows.append({read.text(0), read.text(1)});
                for (auto &[id, text] : rows) {
                    DbStatement write = db.prepare("UPDATE tb_article SET text = ? WHERE id = ?");
                    write.bindAll(text.replace(from, to), id);
                    write.exec();
                    ++changed;
                }
            });
            return changed;
        };
        if (QCoro::waitFor(AppDb::run(std::move(job))) != chapters())
            state.SkipWithError("not every chapter replaced");
        longestPause = std::max(longestPause, meter.longestMs());
    }
    // The same meter around a job that leaves the UI thread idle: what the machine's load alone
    // costs.
    state.counters["ui_longest_pause_ms"] = double(longestPause);
}
BENCHMARK(BM_BaselineBareUpdatesInOneTransaction)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);

} // namespace
