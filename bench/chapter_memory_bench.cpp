// What opening a chapter of 1,000,000 characters (paragraphs of about 300) costs in memory: the
// process's resident size after the chapter's tab in the desktop editor window (1050 x 720) shows
// it and the window has settled, minus the same window showing a short chapter's tab before.
// Baseline in the same run: a plain QTextEdit of the same size, before and after it is given the
// same text. Then three keys are typed into each, followed by a pause longer than the store
// waits before it gives a long save's memory back: what the text holds while the writer works
// on it ("typed"). Each measurement runs in a process of its own (this executable started again
// for one case), so that neither case inherits the other's heap; the library file is made
// beforehand by the parent, so its making is in neither figure. Resident sizes are read from
// /proc/self/statm (Linux).
//
// The chapter is over the size limit, so its tab shows the size warning. Drawing that warning's
// glyphs for the first time maps their pages of the CJK font files (the kernel maps 64 KB around
// each glyph, about 1.3 MB in all), once per process. A second editor case measures the chapter
// with that warning already met once in the process, as a writer meets it again on the next long
// chapter: what the chapter itself costs, its own warning's widgets included.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/font/font_utils.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/book/tab_list_rules.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr QSize kWindowSize(1050, 720);
const char *const kCaseVariable = "QV_MEMORY_CASE";
const char *const kLibraryVariable = "QV_MEMORY_LIBRARY";

int chapterLength()
{
    return BenchSupport::smoke() ? 20'000 : 1'000'000;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2
               ? 0
               : double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Lets the window finish what it does after showing: layouts, the size warning, timers.
void settle(int ms = 1500)
{
    QCoro::waitFor(AppDb::barrier());
    BenchSupport::runEventLoopFor(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Three keys typed into target, each given time to be saved, then a pause past the one after
// which the store gives the saves' memory back (five seconds after the last long save).
void typeThreeKeys(QWidget *target)
{
    target->setFocus();
    settle(100);
    for (int i = 0; i < 3; ++i) {
        BenchSupport::typeKey(target, QStringLiteral("a"));
        settle(300);
    }
    settle(8000);
}

struct Sizes
{
    double before = 0;
    double after = 0;
    double typed = 0; // after three keys and the pause; the smoke run skips them
};

// ---- The child's side: one measurement, printed as "qv-memory <before> <after> <typed>" ----

struct Ids
{
    QString book;
    QString shortChapter;
    QString longChapter;
};

Ids idsOf(const QString &library)
{
    const QStringList parts = library.split(u'|');
    if (parts.size() != 4)
        throw std::runtime_error("bad library description");
    return {parts[1], parts[2], parts[3]};
}

Sizes measureEditorTab(const QString &library, bool warningMetBefore)
{
    const Ids ids = idsOf(library);
    QCoro::waitFor(PathUtils::init());
    QCoro::waitFor(KvStore::init());
    DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000039"));
    QCoro::waitFor(AppDb::initAt(library.section(u'|', 0, 0)));
    DialogUtils::setTransitionsEnabled(false);
    // The application's own fonts, as it sets them up at start. Without them a dialog draws its
    // Chinese in the face the system's language picks (Japanese under C.UTF-8), and the size
    // warning paid for the pages of a second face that the application's window never maps.
    QCoro::waitFor(FontSettingUtils::initDefaultFontFamily());
    QCoro::waitFor(FontSettingUtils::initEditorFontFamily());
    QvThemeUtils::appTheme();
    const Book book = *QCoro::waitFor(BookHelper::queryById(ids.book));
    KvStore::remove(TabListRules::tabIdsKey(book.id));
    KvStore::remove(TabListRules::currentTabIdKey(book.id));
    ScreenUtils::screenSize().set(QSizeF(kWindowSize));
    auto window = std::make_unique<QvWindow>();
    window->resize(kWindowSize);
    window->start([] { return new QWidget; });
    window->show();
    QApplication::processEvents();
    EditorPageDesktop::start(book);
    EditorPageDesktop *page = nullptr;
    BenchSupport::waitUntil(
        [&] { return (page = window->findChild<EditorPageDesktop *>()) != nullptr; },
        "the editor window never opened");
    settle(200);
    const auto shows = [&](const QString &id) {
        auto *current = qobject_cast<TagPage *>(page->tabHost()->currentPage());
        const TagLogic *tab = page->bookLogic()->workspace().curTagLogic.get();
        return current && current->bodyField() && current->bodyField()->isVisible() && tab &&
               tab->articleId() == id;
    };
    const auto open = [&](const QString &id) {
        const Article article = *QCoro::waitFor(ArticleHelper::queryById(id));
        page->bookLogic()->workspace().openTabPage(article, false);
        BenchSupport::waitUntil([&] { return shows(id); }, "the chapter's tab never showed");
        window->repaint();
        settle();
    };
    open(ids.shortChapter);
    if (warningMetBefore) {
        TagLogic::showWordsLimitWarning();
        settle(300);
        window->navigator()->currentRoute()->close();
        settle(300);
    }
    Sizes sizes;
    sizes.before = residentMiB();
    open(ids.longChapter);
    sizes.after = sizes.typed = residentMiB();
    if (!BenchSupport::smoke()) {
        window->navigator()->currentRoute()->close(); // the size warning
        settle(300);
        typeThreeKeys(qobject_cast<TagPage *>(page->tabHost()->currentPage())->bodyField());
        sizes.typed = residentMiB();
    }
    QCoro::waitFor(ChapterDocumentService::instance().flush());
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sizes;
}

Sizes measurePlainTextEdit()
{
    QWidget window;
    window.resize(kWindowSize);
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QTextEdit;
    edit->setAcceptRichText(false);
    layout->addWidget(edit);
    edit->setPlainText(BenchSupport::chapterProse(2'000));
    window.show();
    window.repaint();
    settle();
    Sizes sizes;
    sizes.before = residentMiB();
    edit->setPlainText(BenchSupport::chapterProse(chapterLength()));
    window.repaint();
    settle();
    sizes.after = sizes.typed = residentMiB();
    if (!BenchSupport::smoke()) {
        typeThreeKeys(edit);
        sizes.typed = residentMiB();
    }
    return sizes;
}

void BM_MemoryChild(benchmark::State &state)
{
    const QString which = qEnvironmentVariable(kCaseVariable);
    for (auto _ : state) {
        const Sizes sizes = which == QStringLiteral("plain")
                                ? measurePlainTextEdit()
                                : measureEditorTab(qEnvironmentVariable(kLibraryVariable),
                                                   which == QStringLiteral("editor-warned"));
        std::printf("qv-memory %.3f %.3f %.3f\n", sizes.before, sizes.after, sizes.typed);
        std::fflush(stdout);
    }
}

// Registered only in a child started for one case.
const bool g_childRegistered = [] {
    if (qEnvironmentVariableIsSet(kCaseVariable))
        benchmark::RegisterBenchmark("BM_MemoryChild", &BM_MemoryChild)->Iterations(1);
    return true;
}();

// ---- The parent's side ----

struct Library
{
    QTemporaryDir dir;
    QString description; // path|book|short chapter|long chapter
};

const Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        const QString path = created->dir.filePath(QStringLiteral("qv_database.db"));
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000039"));
        QCoro::waitFor(AppDb::initAt(path));
        const Book book = *QCoro::waitFor(
            BookHelper::insert(QStringLiteral("长夜行"), QStringLiteral("作者"),
                               QStringLiteral("新作品"), QString(), false, false, QString()));
        const auto add = [&book](const QString &name, const QString &text) {
            const std::optional<Article> inserted = QCoro::waitFor(
                ArticleHelper::insert(QStringLiteral("chapter"), name, book.id, QString(), false));
            QCoro::waitFor(ArticleHelper::updateText(inserted->id, text));
            return inserted->id;
        };
        const QString shortId =
            add(QStringLiteral("第一章 雾起"), BenchSupport::chapterProse(2'000));
        const QString longId =
            add(QStringLiteral("第二章 长夜"), BenchSupport::chapterProse(chapterLength()));
        // The child opens the file: everything must be in it, not in the log.
        AppDb::shutdown();
        created->description = path + u'|' + book.id + u'|' + shortId + u'|' + longId;
        return created;
    }();
    return *lib;
}

// Runs one case in a child process; its resident sizes (MiB).
Sizes runChild(const QString &which)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCaseVariable), which);
    environment.insert(QString::fromLatin1(kLibraryVariable), library().description);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--benchmark_filter=^BM_MemoryChild/")};
    if (BenchSupport::smoke())
        arguments << QStringLiteral("--qv_smoke");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120'000) || child.exitCode() != 0)
        throw std::runtime_error("the measuring child failed");
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("qv-memory ")) {
            const QList<QByteArray> values = line.split(' ');
            return {values.value(1).toDouble(), values.value(2).toDouble(),
                    values.value(3).toDouble()};
        }
    }
    throw std::runtime_error("the measuring child printed no sizes");
}

void measure(benchmark::State &state, const QString &which)
{
    std::vector<double> added;
    std::vector<double> typed;
    Sizes sizes;
    for (auto _ : state) {
        sizes = runChild(which);
        added.push_back(sizes.after - sizes.before);
        typed.push_back(sizes.typed - sizes.before);
        state.SetIterationTime(1);
    }
    const auto range = [&state](std::vector<double> &values, const std::string &name) {
        std::sort(values.begin(), values.end());
        state.counters[name + "_MiB_min"] = values.front();
        state.counters[name + "_MiB_p50"] = values[values.size() / 2];
        state.counters[name + "_MiB_max"] = values.back();
    };
    range(added, "added");
    range(typed, "typed");
    state.counters["before_MiB"] = sizes.before;
    state.counters["after_MiB"] = sizes.after;
}

// The cases, each measured in three children of its own, the baseline last.
const bool g_casesRegistered = [] {
    struct Case
    {
        const char *name;
        const char *which;
    };
    for (const Case c : {
             // The desktop editor window: the chapter's tab opened as a catalog tap opens it.
             Case{"BM_EditorTabMemory1M", "editor"},
             // The same, the size warning met once before in the process.
             Case{"BM_EditorTabMemory1MWarningMetBefore", "editor-warned"},
             // Baseline: a plain QTextEdit given the same text.
             Case{"BM_BaselinePlainTextEditMemory1M", "plain"},
         }) {
        const QString which = QString::fromLatin1(c.which);
        benchmark::RegisterBenchmark(c.name,
                                     [which](benchmark::State &state) { measure(state, which); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace
