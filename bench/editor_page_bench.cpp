// Opening a 100,000-character chapter in the phone editor page (EditorPage::start: the read
// by id, the book controller's tab, the push, the first painted frame) against the desktop
// editor window opening the same chapter in the same run (the window pushed, its controller
// made, the chapter's tab opened as a catalog tap does, the first painted frame). Both in one
// QvWindow of 1050 x 720 on a real library file; the phone page also at 390 x 844.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/controller_registry.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/book/tab_list_rules.h"
#include "features/editor/editor_page.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {
int chapterLength()
{
    return BenchSupport::smoke() ? 5'000 : 100'000;
}

struct Library
{
    QTemporaryDir dir;
    Book book;
    Article article;
};

Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000026"));
        QCoro::waitFor(AppDb::initAt(created->dir.filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        created->book = *QCoro::waitFor(
            BookHelper::insert(QStringLiteral("长夜行"), QStringLiteral("作者"),
                               QStringLiteral("新作品"), QString(), false, false, QString()));
        const std::optional<Article> target = QCoro::waitFor(
            ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章 长夜"),
                                  created->book.id, QString(), false));
        QCoro::waitFor(ArticleHelper::updateText(target->id, BenchSupport::prose(chapterLength())));
        created->article = *QCoro::waitFor(ArticleHelper::queryById(target->id));
        return created;
    }();
    return *lib;
}

std::unique_ptr<QvWindow> openWindow(QSize size)
{
    ScreenUtils::screenSize().set(QSizeF(size));
    auto window = std::make_unique<QvWindow>();
    window->resize(size);
    window->start([] { return new QWidget; });
    window->show();
    QApplication::processEvents();
    return window;
}

// Runs the event loop until the editor on top shows the chapter's page.
bool waitForChapter(QvWindow *window, const QString &routeName)
{
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 10'000) {
        Route *route = window->navigator()->currentRoute();
        if (route && route->name() == routeName) {
            if (auto *host = route->content()->findChild<EditorTabHost *>();
                host && host->currentPage() && host->currentPage()->isVisible())
                return true;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

void settleAway(QvWindow *window)
{
    if (Route *route = window->navigator()->currentRoute();
        route && route->name() != QStringLiteral("/"))
        NavigatorUtils::close(route->content());
    QCoro::waitFor(ChapterDocumentService::instance().flush());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void report(benchmark::State &state, std::vector<double> &samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return;
    state.counters["p50_ms"] = samples[samples.size() / 2];
    state.counters["max_ms"] = samples.back();
}

void measure(benchmark::State &state, QSize size, const QString &routeName,
             const std::function<void()> &before, const std::function<void()> &open,
             const std::function<void()> &after)
{
    std::unique_ptr<QvWindow> window = openWindow(size);
    // One opening first, not measured: fonts, pictures and the first layouts are loaded once
    // per process, and whichever benchmark ran first would pay for them.
    before();
    open();
    (void)waitForChapter(window.get(), routeName);
    window->repaint();
    settleAway(window.get());
    after();
    std::vector<double> samples;
    for (auto _ : state) {
        before();
        QElapsedTimer timer;
        timer.start();
        open();
        if (!waitForChapter(window.get(), routeName)) {
            state.SkipWithError("the chapter did not open");
            break;
        }
        window->repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        settleAway(window.get());
        after();
    }
    report(state, samples);
}

// The phone book page has registered the book's controller before the page opens.
void phonePage(benchmark::State &state, QSize size)
{
    const Library &lib = library();
    measure(
        state, size, EditorPage::routeName,
        [&lib] {
            ControllerRegistry::put(std::make_unique<BookLogic>(lib.book))->onInitState();
            // The book page's own reads (catalog, book) are done before the writer taps.
            QCoro::waitFor(AppDb::barrier());
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        },
        [&lib] { EditorPage::start(lib.article.id); },
        [] {
            if (BookLogic *logic = ControllerRegistry::find<BookLogic>())
                logic->onDispose();
            ControllerRegistry::dispose<BookLogic>({}, true);
        });
}

void BM_EditorPageStart(benchmark::State &state)
{
    phonePage(state, {1050, 720});
}
BENCHMARK(BM_EditorPageStart)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditorPageStartPhoneSize(benchmark::State &state)
{
    phonePage(state, {390, 844});
}
BENCHMARK(BM_EditorPageStartPhoneSize)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: the desktop window on the same chapter, as a catalog tap opens it; no tabs are
// restored from an earlier window.
void BM_DesktopWindowOpensChapter(benchmark::State &state)
{
    const Library &lib = library();
    measure(
        state, {1050, 720}, EditorPageDesktop::routeName,
        [&lib] {
            KvStore::remove(TabListRules::tabIdsKey(lib.book.id));
            KvStore::remove(TabListRules::currentTabIdKey(lib.book.id));
        },
        [&lib] {
            EditorPageDesktop::start(lib.book);
            if (BookLogic *logic = ControllerRegistry::find<BookLogic>())
                logic->workspace().openTabPage(lib.article, false);
        },
        [] {});
}
BENCHMARK(BM_DesktopWindowOpensChapter)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
