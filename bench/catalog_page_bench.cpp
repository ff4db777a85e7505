// The book of 2,000 chapters in 20 volumes (5,000,000 characters) in its editor window at
// 1050 x 720:
// from BookPage::start to the first frame with the catalog painted; baseline: pushing an empty
// page route and painting it.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/setting/kv_store.h"
#include "core/sync/device_id_utils.h"
#include "core/utils/path_utils.h"
#include "features/book/book_page.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/editor/editor_page_desktop.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_page.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr int kVolumes = 20;

int chapters()
{
    return BenchSupport::smoke() ? 40 : 2'000;
}

void openLibrary()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000a"));
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        const int count = chapters();
        auto fill = [count](DbConnection &db) {
            db.transaction([&] {
                DbStatement book = db.prepare(
                    "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, flag, "
                    "cover, brief, seq, groupId) VALUES ('book', '', 1, 1, '长书', '作者', '', "
                    "'', '', 0, '')");
                book.exec();
                const QString body = BenchSupport::prose(2'500);
                for (int v = 0; v < kVolumes; ++v) {
                    DbStatement volume = db.prepare(
                        "INSERT INTO tb_volume (id, sync, createTime, updateTime, name, bookId, "
                        "seq) VALUES (?, '', 1, 1, ?, 'book', ?)");
                    volume.bindAll(QStringLiteral("vol%1").arg(v),
                                   QStringLiteral("第%1卷").arg(v + 1), qint64(v + 1));
                    volume.exec();
                }
                for (int i = 0; i < count; ++i) {
                    DbStatement chapter = db.prepare(
                        "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                        "brief, bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES "
                        "(?, '', 1, 1, ?, 'chapter', '', 'book', ?, ?, ?, 2500, 2500)");
                    chapter.bindAll(QStringLiteral("c%1").arg(i), QStringLiteral("第%1章").arg(i + 1),
                                    QStringLiteral("vol%1").arg(i / (count / kVolumes)), body,
                                    qint64(i));
                    chapter.exec();
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    Q_UNUSED(dir);
}

void waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer deadline;
    deadline.start();
    while (!done()) {
        if (deadline.elapsed() > 20'000)
            throw std::runtime_error("the catalog never showed");
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

std::unique_ptr<QvWindow> makeWindow()
{
    auto window = std::make_unique<QvWindow>();
    window->resize(1050, 720);
    window->start([] { return new QWidget; });
    window->show();
    QApplication::processEvents();
    return window;
}

GroupList *catalogOf(QvWindow &window)
{
    auto *page = window.findChild<EditorPageDesktop *>();
    return page && page->catalogView() ? page->catalogView()->catalogList() : nullptr;
}

void openBook(QvWindow &window, int rows)
{
    QCoro::waitFor(BookPage::start(QStringLiteral("book")));
    waitUntil([&] {
        GroupList *list = catalogOf(window);
        return list && list->rowModel()->rowCount() >= rows;
    });
    window.repaint();
}

void closeBook(QvWindow &window)
{
    if (auto *page = window.findChild<EditorPageDesktop *>())
        NavigatorUtils::close(page);
    // Outside an event loop, pages closed with deleteLater go only when asked.
    waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<EditorPageDesktop *>() == nullptr;
    });
}

void BM_OpenBookToCatalogPainted(benchmark::State &state)
{
    openLibrary();
    auto window = makeWindow();
    for (auto _ : state) {
        openBook(*window, kVolumes);
        state.PauseTiming();
        closeBook(*window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBookToCatalogPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselinePushEmptyPage(benchmark::State &state)
{
    auto window = makeWindow();
    for (auto _ : state) {
        auto *page = new QvPage(new QWidget);
        NavigatorUtils::pushPage(page, QStringLiteral("EmptyPage"));
        window->repaint();
        state.PauseTiming();
        NavigatorUtils::close(page);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaselinePushEmptyPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
