// Applying an editor theme in the desktop editor window (1050 x 720) with 10 chapter tabs of
// 50,000 characters open: the UI thread's processor time from the theme's apply until every
// tab, bar and the background have taken it and the window is repainted (the throttles' waits
// sleep and cost nothing; a picture is composed off the UI thread). Three kinds of change: one
// colour theme to another, between two picture themes, and light to dark (the whole palette
// of the application turns). Baseline in the same run: a plain repaint of the same window,
// measured the same way.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
constexpr int tabCount = 10;

int chapterLength()
{
    return BenchSupport::smoke() ? 2'000 : 50'000;
}

// Longer than every restyle throttle and the background's debounce.
constexpr int settleMs = 350;

struct Workspace
{
    QTemporaryDir dir;
    std::unique_ptr<QvWindow> window;
    EditorPageDesktop *page = nullptr;
};

Workspace &workspace()
{
    static Workspace *ws = [] {
        auto *created = new Workspace;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000119"));
        QCoro::waitFor(AppDb::initAt(created->dir.filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        SettingUtils::themeMode().setValue(ThemeMode::light);
        const Book book = *QCoro::waitFor(
            BookHelper::insert(QStringLiteral("长夜行"), QStringLiteral("作者"),
                               QStringLiteral("新作品"), QString(), false, false, QString()));
        const QSize size(1050, 720);
        ScreenUtils::screenSize().set(QSizeF(size));
        created->window = std::make_unique<QvWindow>();
        created->window->resize(size);
        created->window->start([] { return new QWidget; });
        created->window->show();
        EditorPageDesktop::start(book);
        BenchSupport::runEventLoopFor(100);
        created->page = qobject_cast<EditorPageDesktop *>(
            created->window->navigator()->currentRoute()->content());
        for (int i = 0; i < tabCount; ++i) {
            const std::optional<Article> row = QCoro::waitFor(ArticleHelper::insert(
                QStringLiteral("chapter"), QStringLiteral("第%1章").arg(i + 1), book.id, QString(),
                false));
            QCoro::waitFor(
                ArticleHelper::updateText(row->id, BenchSupport::prose(chapterLength())));
            created->page->bookLogic()->workspace().openTabPage(
                *QCoro::waitFor(ArticleHelper::queryById(row->id)), false);
            BenchSupport::runEventLoopFor(50);
        }
        BenchSupport::runEventLoopFor(settleMs);
        return created;
    }();
    return *ws;
}

const EditorTheme &themeNamed(const QString &name)
{
    for (const QList<EditorTheme> *list :
         {&EditorThemeUtils::editorThemes(), &EditorThemeUtils::editorImageThemes()}) {
        for (const EditorTheme &theme : *list) {
            if (theme.name == name)
                return theme;
        }
    }
    qFatal("no theme %s", qPrintable(name));
}

// Applies the two themes in turn, one per iteration.
void measure(benchmark::State &state, const QString &first, const QString &second)
{
    Workspace &ws = workspace();
    if (!ws.page || ws.page->bookLogic()->workspace().tagLogics.get().size() != tabCount) {
        state.SkipWithError("the tabs did not open");
        return;
    }
    EditorThemeUtils::setTheme(themeNamed(second));
    BenchSupport::runEventLoopFor(settleMs);
    bool flip = false;
    std::vector<double> samples;
    for (auto _ : state) {
        flip = !flip;
        const double start = BenchSupport::threadCpuMs();
        EditorThemeUtils::setTheme(themeNamed(flip ? first : second));
        BenchSupport::runEventLoopFor(settleMs);
        ws.window->repaint();
        samples.push_back(BenchSupport::threadCpuMs() - start);
        state.SetIterationTime(samples.back() / 1000.0);
        if (ws.page->background()->isComposing())
            state.SkipWithError("the background was still composing");
        const QRgb text = themeNamed(flip ? first : second).fontColor;
        for (const TagPage *tab : ws.page->findChildren<TagPage *>()) {
            if (tab->bodyField()->palette().color(QPalette::Text).rgba() != text)
                state.SkipWithError("a tab kept the old text colour");
        }
    }
    state.counters["tabs"] = double(ws.page->bookLogic()->workspace().tagLogics.get().size());
    BenchSupport::reportMedian(state, samples);
}

void BM_BaselineWindowRepaint(benchmark::State &state)
{
    Workspace &ws = workspace();
    EditorThemeUtils::setTheme(themeNamed(QStringLiteral("默认")));
    BenchSupport::runEventLoopFor(settleMs);
    std::vector<double> samples;
    for (auto _ : state) {
        const double start = BenchSupport::threadCpuMs();
        BenchSupport::runEventLoopFor(settleMs);
        ws.window->repaint();
        samples.push_back(BenchSupport::threadCpuMs() - start);
        state.SetIterationTime(samples.back() / 1000.0);
    }
    BenchSupport::reportMedian(state, samples);
}
BENCHMARK(BM_BaselineWindowRepaint)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplyColourTheme(benchmark::State &state)
{
    measure(state, QStringLiteral("护眼"), QStringLiteral("默认"));
}
BENCHMARK(BM_ApplyColourTheme)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplyPictureTheme(benchmark::State &state)
{
    measure(state, QStringLiteral("远山"), QStringLiteral("黄石纹"));
}
BENCHMARK(BM_ApplyPictureTheme)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplyDarkTheme(benchmark::State &state)
{
    measure(state, QStringLiteral("酷黑"), QStringLiteral("默认"));
}
BENCHMARK(BM_ApplyDarkTheme)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
