// The desktop editor window (1050 x 720) of a book with ten open chapter tabs, one of
// 1,000,000 characters in paragraphs of about 300 characters and nine of about 100,000:
// - switching tabs by a click on the tab strip, from the click to the end of the paint that
//   shows the new tab's page, whose title field holds the chapter's name, with the bottom bar
//   counting that chapter; baseline: a QStackedWidget of ten plain QTextEdits with the same
//   texts, switched by index, to the end of the paint of the new edit;
// - a keystroke in the long chapter inside the whole window (title bar, tab strip, find bar
//   open, bottom bar), from the key to the end of the paint of the body that shows it, every
//   key saved as always; baseline: a plain QTextEdit of the page's size with the same text;
// - the same keystroke in a 1,000,000-character chapter of one-sentence paragraphs (34,500 of
//   them), where the layout re-positions every paragraph below the caret on each key, beside
//   the same plain QTextEdit baseline.
#include "bench/bench_support.h"
#include "bench/paint_probe.h"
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
#include "features/book/book_tab_controller.h"
#include "features/book/tab_list_rules.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/modules/bottom_bar/editor_bottom_bar.h"
#include "features/editor/modules/find_replace/find_replace_bar.h"
#include "features/editor/tag_page/editor_tab_bar.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
constexpr int kTabs = 10;
constexpr QSize kWindowSize(1050, 720);

int longLength()
{
    return BenchSupport::smoke() ? 20'000 : 1'000'000;
}
// The nine shorter chapters differ a little in length, so that each tab's count differs.
int shortLength(int i)
{
    return (BenchSupport::smoke() ? 2'000 : 100'000) + 7 * i;
}

struct Library
{
    QTemporaryDir dir;
    Book book;
    // The long chapter first.
    QList<Article> articles;
    // As long, but every sentence a paragraph of its own; opened in place of the first.
    Article shortParagraphs;
};

Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000016"));
        QCoro::waitFor(AppDb::initAt(created->dir.filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        created->book = *QCoro::waitFor(
            BookHelper::insert(QStringLiteral("长夜行"), QStringLiteral("作者"),
                               QStringLiteral("新作品"), QString(), false, false, QString()));
        const auto add = [created](int number, const QString &text) {
            const std::optional<Article> inserted = QCoro::waitFor(ArticleHelper::insert(
                QStringLiteral("chapter"), QStringLiteral("第%1章 雾中").arg(number),
                created->book.id, QString(), false));
            QCoro::waitFor(ArticleHelper::updateText(inserted->id, text));
            return *QCoro::waitFor(ArticleHelper::queryById(inserted->id));
        };
        created->articles << add(1, BenchSupport::chapterProse(longLength()));
        for (int i = 1; i < kTabs; ++i)
            created->articles << add(i + 1, BenchSupport::prose(shortLength(i)));
        created->shortParagraphs = add(kTabs + 1, BenchSupport::prose(longLength()));
        return created;
    }();
    return *lib;
}

void settle()
{
    QCoro::waitFor(AppDb::barrier());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

using BenchSupport::waitUntil;

// The window with the book's ten tabs opened from the catalog one after another (each one shown
// once, as the writer saw it when opening it), the long chapter's tab current. The long
// chapter's tab may hold another long chapter.
struct EditorWindow
{
    explicit EditorWindow(const Article &longChapter = library().articles.first())
    {
        const Library &lib = library();
        QList<Article> opened = lib.articles;
        opened.first() = longChapter;
        KvStore::remove(TabListRules::tabIdsKey(lib.book.id));
        KvStore::remove(TabListRules::currentTabIdKey(lib.book.id));
        ScreenUtils::screenSize().set(QSizeF(kWindowSize));
        window = std::make_unique<QvWindow>();
        window->resize(kWindowSize);
        window->start([] { return new QWidget; });
        window->show();
        QApplication::processEvents();
        EditorPageDesktop::start(lib.book);
        waitUntil([this] { return (page = window->findChild<EditorPageDesktop *>()) != nullptr; },
                  "the editor window never opened");
        settle();
        logic = page->bookLogic();
        for (const Article &article : opened) {
            logic->workspace().openTabPage(article, false);
            waitUntil([this] { return currentBody() && currentBody()->isVisible(); },
                      "a tab never showed");
            window->repaint();
        }
        if (logic->workspace().tagLogics.get().size() != kTabs ||
            page->tabBar()->tabItems().size() != kTabs || !page->tabBar()->isVisible())
            throw std::runtime_error("the ten tabs are not in the strip");
        select(0);
        settle();
        dismissWarnings();
    }
    ~EditorWindow()
    {
        QCoro::waitFor(ChapterDocumentService::instance().flush());
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The long chapter's tab warned once that it is over the length limit; the writer closed
    // the message. Nothing may stay above the window.
    void dismissWarnings()
    {
        Navigator *navigator = window->navigator();
        while (navigator->currentRoute() && navigator->currentRoute()->content() != page) {
            if (!navigator->currentRoute()->content()->inherits("QvMessageDialog"))
                throw std::runtime_error("an unexpected route covers the editor window");
            NavigatorUtils::close(navigator->currentRoute()->content());
            QApplication::processEvents();
        }
        QApplication::processEvents();
        if (!page->isEnabled())
            throw std::runtime_error("the editor window is still covered");
    }

    TagLogic *tab(int index) const { return logic->workspace().tagLogics.get().at(index); }
    TagPage *pageOf(int index) const
    {
        return qobject_cast<TagPage *>(page->tabHost()->pageOf(tab(index)));
    }
    QvTextField *currentBody() const
    {
        auto *current = qobject_cast<TagPage *>(page->tabHost()->currentPage());
        return current ? current->bodyField() : nullptr;
    }
    // A left click on the tab's control in the strip.
    void click(int index)
    {
        QWidget *item = page->tabBar()->tabItems().at(index);
        const QPointF at = QRectF(item->rect()).center();
        const QPointF global = item->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(item, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(item, &release);
    }
    void select(int index)
    {
        click(index);
        waitUntil([this, index] { return logic->workspace().curTagLogic.get() == tab(index); },
                  "the tab did not switch");
        QApplication::processEvents();
    }

    std::unique_ptr<QvWindow> window;
    EditorPageDesktop *page = nullptr;
    BookLogic *logic = nullptr;
};

QString chapterCountText(const TagLogic *tab)
{
    return QStringLiteral("本章：%1字").arg(tab->article().getWordsNumBySetting());
}

// Every tab after the other, round and round: half of the switches go to or from the long one.
void BM_SwitchTabsThroughTheStrip(benchmark::State &state)
{
    EditorWindow editor;
    std::vector<double> samples;
    std::vector<double> intoLong;
    int from = 0;
    for (auto _ : state) {
        const int to = (from + 1) % kTabs;
        TagPage *target = editor.pageOf(to);
        BenchSupport::PaintProbe probe(target->bodyField()->viewport());
        QElapsedTimer timer;
        timer.start();
        editor.click(to);
        const bool painted = probe.waitForPaintAfter(0);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        if (!painted || editor.logic->workspace().curTagLogic.get() != editor.tab(to) ||
            editor.page->tabHost()->currentPage() != target || !target->isVisible() ||
            editor.pageOf(from)->isVisible()) {
            state.SkipWithError("the click did not show the tab's page");
            break;
        }
        if (target->titleField()->toPlainText() != editor.tab(to)->article().name ||
            editor.page->bottomBar()->articleText()->text() != chapterCountText(editor.tab(to))) {
            state.SkipWithError("the title or the bottom bar is not the new tab's");
            break;
        }
        if (to == 0)
            intoLong.push_back(samples.back());
        from = to;
    }
    BenchSupport::reportPercentiles(state, samples);
    // The switches into the long chapter alone (one in ten).
    std::sort(intoLong.begin(), intoLong.end());
    if (!intoLong.empty()) {
        state.counters["into_long_p50_ms"] = intoLong[intoLong.size() / 2];
        state.counters["into_long_max_ms"] = intoLong.back();
    }
}
BENCHMARK(BM_SwitchTabsThroughTheStrip)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: ten plain QTextEdits in a QStackedWidget of the window's size.
void BM_BaselineStackOfPlainTextEdits(benchmark::State &state)
{
    const Library &lib = library();
    QStackedWidget stack;
    stack.resize(kWindowSize);
    QList<QTextEdit *> edits;
    for (const Article &article : lib.articles) {
        auto *edit = new QTextEdit;
        edit->setAcceptRichText(false);
        edit->setPlainText(article.text);
        stack.addWidget(edit);
        edits << edit;
    }
    stack.show();
    for (int i = 0; i < kTabs; ++i) {
        stack.setCurrentIndex(i);
        stack.repaint();
    }
    stack.setCurrentIndex(0);
    QApplication::processEvents();
    std::vector<double> samples;
    int from = 0;
    for (auto _ : state) {
        const int to = (from + 1) % kTabs;
        BenchSupport::PaintProbe probe(edits[to]->viewport());
        QElapsedTimer timer;
        timer.start();
        stack.setCurrentIndex(to);
        const bool painted = probe.waitForPaintAfter(0);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        if (!painted || !edits[to]->isVisible()) {
            state.SkipWithError("the edit did not show");
            break;
        }
        from = to;
    }
    BenchSupport::reportPercentiles(state, samples);
}
BENCHMARK(BM_BaselineStackOfPlainTextEdits)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One typed character, key down and up, to wherever the focus is.
void typeOnce()
{
    QWidget *target = QApplication::focusWidget();
    BenchSupport::typeKey(target, QStringLiteral("字"));
}

// Types in the middle of the long chapter; the window is active and the body has the focus.
void measureKeystrokes(benchmark::State &state, QWidget *field, QWidget *viewport,
                       const std::function<int()> &length)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = length();
        BenchSupport::PaintProbe probe(viewport);
        QElapsedTimer timer;
        timer.start();
        typeOnce();
        const bool painted = probe.waitForPaintAfter(0);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(samples.back() / 1000.0);
        if (!painted || QApplication::focusWidget() != field || length() != before + 1) {
            state.SkipWithError("the key did not reach the text or was not painted");
            break;
        }
    }
    BenchSupport::reportPercentiles(state, samples);
}

// Scrolls the caret's paragraph wholly into view, its top a third of the way down, so that a
// key repaints the same lines in the tab and in the baseline: Qt repaints the edited
// paragraph's visible part, and how much of it shows would otherwise decide the figure.
void showCaretParagraph(QTextEdit *edit)
{
    const QTextBlock block = edit->document()->findBlock(edit->textCursor().position());
    const QRectF box = edit->document()->documentLayout()->blockBoundingRect(block);
    edit->verticalScrollBar()->setValue(int(box.top()) - edit->viewport()->height() / 3);
}

void focusForTyping(QWidget *window, QWidget *field)
{
    QApplication::setActiveWindow(window);
    field->setFocus(Qt::MouseFocusReason);
    waitUntil([field] { return field->hasFocus(); }, "the field never took the focus");
}

void measureWindowKeystroke(benchmark::State &state, const Article &longChapter)
{
    EditorWindow editor(longChapter);
    TagLogic *tab = editor.tab(0);
    QvTextField *body = editor.pageOf(0)->bodyField();
    editor.logic->workspace().findBarLogic.show();
    settle();
    if (!editor.page->findBar()->isVisible() || !editor.page->bottomBar()->isVisible() ||
        !body->isVisible() || body->document()->characterCount() < longLength()) {
        state.SkipWithError("the long tab is not shown under an open find bar");
        return;
    }
    tab->textController()->setSelection(QvTextSelection::collapsed(longLength() / 2));
    focusForTyping(editor.window.get(), body);
    settle();
    showCaretParagraph(body);
    settle();
    measureKeystrokes(state, body, body->viewport(),
                      [tab] { return int(tab->textController()->text().size()); });
    state.counters["max_queued"] =
        ChapterDocumentService::instance().pendingCount(tab->article().id);
    state.counters["view_w"] = body->viewport()->width();
    state.counters["view_h"] = body->viewport()->height();
}

// Baseline: a plain QTextEdit, alone in a window of the tab's body view size, the same text
// in the body's font and line height (taken from the long tab of a window opened for that).
void measurePlainKeystroke(benchmark::State &state, const QString &text)
{
    QFont font;
    qreal lineHeight = 0;
    {
        EditorWindow editor;
        const QvTextField *body = editor.pageOf(0)->bodyField();
        font = body->document()->defaultFont();
        lineHeight = body->document()->begin().blockFormat().lineHeight();
    }
    QTextEdit edit;
    edit.setAcceptRichText(false);
    edit.setFont(font);
    edit.setPlainText(text);
    QTextCursor all(edit.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
    // The long tab's body view in the window is 824 x 540.
    edit.setFrameShape(QFrame::NoFrame);
    edit.resize(824, 540);
    edit.show();
    QTextCursor middle = edit.textCursor();
    middle.setPosition(longLength() / 2);
    edit.setTextCursor(middle);
    focusForTyping(&edit, &edit);
    settle();
    showCaretParagraph(&edit);
    settle();
    measureKeystrokes(state, &edit, edit.viewport(),
                      [&edit] { return edit.document()->characterCount(); });
}

void BM_WindowKeystrokeInTheLongTab(benchmark::State &state)
{
    measureWindowKeystroke(state, library().articles.first());
}
BENCHMARK(BM_WindowKeystrokeInTheLongTab)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BaselinePlainTextEditKeystroke(benchmark::State &state)
{
    measurePlainKeystroke(state, library().articles.first().text);
}
BENCHMARK(BM_BaselinePlainTextEditKeystroke)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowKeystrokeInShortParagraphs(benchmark::State &state)
{
    measureWindowKeystroke(state, library().shortParagraphs);
}
BENCHMARK(BM_WindowKeystrokeInShortParagraphs)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BaselinePlainTextEditKeystrokeInShortParagraphs(benchmark::State &state)
{
    measurePlainKeystroke(state, library().shortParagraphs.text);
}
BENCHMARK(BM_BaselinePlainTextEditKeystrokeInShortParagraphs)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
