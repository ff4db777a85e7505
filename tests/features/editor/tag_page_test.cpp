#include "core/font/font_utils.h"
#include "core/setting/editor_top_bottom_buttons_settings.h"
#include "core/setting/quick_scroll_settings.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/screen_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/tag_page.h"
#include "features/editor/widgets/editor_top_bottom_buttons.h"
#include "features/editor/widgets/quick_scroll_slider.h"
#include "support/fake_clock.h"
#include "tag_fixture.h"
#include "widgets/qv_container.h"
#include "widgets/qv_popup/qv_list_popup.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QWheelEvent>

namespace {
QString longChapter(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral(
            "\u3000\u3000夜色渐深，山间的雾气慢慢漫上石阶，他提着灯笼一步一步往上走。\n");
    return text;
}

void wheel(QWidget *viewport, int deltaY)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// Saves a grab of the page when QV_SCREENSHOT_DIR names a folder (for looking at the screens).
void shoot(QWidget *widget, const char *name)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}
} // namespace

class TagPageTest : public TagFixture
{
protected:
    TagPage *openPage(TagLogic &logic, QSize size = {900, 700})
    {
        TagPage *page = nullptr;
        openWindow([&] { return page = new TagPage(&logic); }, size);
        settle();
        return page;
    }
};

// Title and body are one scrolling view; the title keys go to the tab's stack; Tab in the
// title does nothing; Shift+Return never puts U+2028 into the chapter.
TEST_F(TagPageTest, OneViewOneStackAndTheKeys)
{
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("abc"));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    shoot(window.get(), "tag_short");
    QvTextField *body = page->bodyField();
    QvTextField *title = page->titleField();
    EXPECT_EQ(title->parentWidget(), body->viewport());
    EXPECT_TRUE(title->isVisible());
    EXPECT_GT(body->document()->rootFrame()->frameFormat().topMargin(), title->height());

    logic.textController()->setSelection(QvTextSelection::collapsed(3));
    body->setFocus();
    key(body, Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
    EXPECT_FALSE(logic.textController()->text().contains(QChar(0x2028)));
    title->setFocus();
    key(title, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(title->hasFocus());
    EXPECT_EQ(logic.titleController()->text(), QStringLiteral("第一章"));
    key(title, Qt::Key_Z, QString(), Qt::ControlModifier);
    settle();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(body->hasFocus());
    key(body, Qt::Key_Y, QString(), Qt::ControlModifier);
    EXPECT_NE(logic.textController()->text(), QStringLiteral("abc"));
    key(body, Qt::Key_Z, QString(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(toast(), QStringLiteral("无可重做的操作"));
}

// A hidden title takes no room: the body starts at the top.
TEST_F(TagPageTest, HiddenTitleTakesNoRoom)
{
    SettingUtils::editorLayoutTitleAlign().setValue(LayoutTitleAlign::hide);
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(40));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    shoot(window.get(), "tag_title_hidden");
    EXPECT_FALSE(page->titleField()->isVisible());
    EXPECT_LT(page->bodyField()->document()->rootFrame()->frameFormat().topMargin(), 20);
    EXPECT_EQ(logic.titleController()->text(), QStringLiteral("第一章"));
    SettingUtils::editorLayoutTitleAlign().setValue(LayoutTitleAlign::left);
}

// Only hand scrolls show the jump button; the 80 px and 1.5-screen rules; it hides 1500 ms
// after the last scroll and at a pointer-down.
TEST_F(TagPageTest, JumpButtonFollowsHandScrollsOnly)
{
    Settings::editorTopBottomButtons().setEnabled(true);
    SettingUtils::editorRowLineShow().setValue(true);
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(200));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    FakeClock clock;
    EditorTopBottomButtons *buttons = page->topBottomButtons();
    QWidget *viewport = page->bodyField()->viewport();

    logic.scrollController()->jumpTo(400); // programmatic
    settle();
    EXPECT_FALSE(buttons->isShown());
    wheel(viewport, -120); // down, by hand
    settle();
    EXPECT_TRUE(buttons->isShown());
    EXPECT_FALSE(buttons->isTop());
    shoot(window.get(), "tag_jump_button_lines_solid");
    wheel(viewport, 120);
    settle();
    EXPECT_TRUE(buttons->isTop());
    clock.advance(1499);
    EXPECT_TRUE(buttons->isShown());
    clock.advance(1);
    EXPECT_FALSE(buttons->isShown());
    wheel(viewport, -120);
    settle();
    ASSERT_TRUE(buttons->isShown());
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(buttons->isShown());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 100));

    // Near the end, moving down hides it.
    logic.scrollController()->jumpTo(logic.scrollController()->maxScrollExtent() - 50);
    wheel(viewport, -40);
    settle();
    EXPECT_FALSE(buttons->isShown());
    Settings::editorTopBottomButtons().setEnabled(false);
    SettingUtils::editorRowLineShow().setValue(false);
}

TEST_F(TagPageTest, ShortChapterShowsNeitherButtonNorThumb)
{
    Settings::editorTopBottomButtons().setEnabled(true);
    Settings::quickScroll().setEnabled(true);
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(3));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    wheel(page->bodyField()->viewport(), -120);
    settle();
    EXPECT_FALSE(page->topBottomButtons()->isShown());
    EXPECT_FALSE(page->quickScrollSlider()->isShown());
    EXPECT_EQ(page->bodyField()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    Settings::editorTopBottomButtons().setEnabled(false);
    Settings::quickScroll().setEnabled(false);
}

// The thumb shows on a hand scroll, and dragging it to the bottom of its track shows the end.
TEST_F(TagPageTest, ThumbDragMovesThroughTheChapter)
{
    Settings::quickScroll().setEnabled(true);
    SettingUtils::editorRowLineShow().setValue(true);
    SettingUtils::editorRowLineDash().setValue(true);
    SettingUtils::editorRowLineCenter().setValue(false);
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(200));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    QuickScrollSlider *slider = page->quickScrollSlider();
    logic.scrollController()->jumpTo(300);
    settle();
    EXPECT_FALSE(slider->isShown());
    wheel(page->bodyField()->viewport(), -120);
    settle();
    ASSERT_TRUE(slider->isShown());
    shoot(window.get(), "tag_thumb_lines_dashed");
    const QPoint grab = slider->thumbRect().center().toPoint();
    QTest::mousePress(slider, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x(), slider->height() + 500),
                     slider->mapToGlobal(QPointF(grab.x(), slider->height() + 500)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    EXPECT_EQ(logic.scrollController()->offset(), logic.scrollController()->maxScrollExtent());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grab);
    EXPECT_TRUE(slider->isShown());
    Settings::quickScroll().setEnabled(false);
    SettingUtils::editorRowLineShow().setValue(false);
    SettingUtils::editorRowLineDash().setValue(false);
    SettingUtils::editorRowLineCenter().setValue(true);
}

TEST_F(TagPageTest, OpenMoveToBottomShowsTheEnd)
{
    SettingUtils::openMoveToBottom().setValue(true);
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(200));
    TagLogic logic(article);
    openPage(logic);
    EXPECT_GT(logic.scrollController()->offset(), 0);
    EXPECT_EQ(logic.scrollController()->offset(), logic.scrollController()->maxScrollExtent());
    SettingUtils::openMoveToBottom().setValue(false);
}

namespace {
qreal lineHeightOf(const QTextBlock &block)
{
    return block.blockFormat().lineHeight();
}
} // namespace

// The line height reaches every block, also blocks typed after it; a colour change keeps it.
TEST_F(TagPageTest, TheLineHeightReachesEveryBlockAndSurvivesAColourChange)
{
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(30));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    QTextDocument *doc = page->bodyField()->document();
    const qreal before = lineHeightOf(doc->firstBlock());
    ASSERT_GT(before, 0);
    SettingUtils::editorLayoutRowSpacing().setValue(40);
    page->applyStyle();
    const qreal after = lineHeightOf(doc->firstBlock());
    EXPECT_GT(after, before);
    EXPECT_EQ(lineHeightOf(doc->lastBlock()), after);

    logic.textController()->setSelection(QvTextSelection::collapsed(5));
    page->bodyField()->setFocus();
    key(page->bodyField(), Qt::Key_Return, QStringLiteral("\r"));
    settle();
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next())
        ASSERT_EQ(lineHeightOf(block), after) << block.blockNumber();

    EditorThemeUtils::setEditorFontColor(0xFF204060);
    page->applyStyle();
    EXPECT_EQ(page->bodyField()->palette().color(QPalette::Text).rgba(), 0xFF204060u);
    EXPECT_EQ(lineHeightOf(doc->lastBlock()), after);
    SettingUtils::editorLayoutRowSpacing().setValue(18);
}

// A long chapter waits for the last of a run of changes; a short one follows within the throttle.
TEST_F(TagPageTest, ALongChapterRestylesOnceTheChangesStop)
{
    for (const int paragraphs : {20, 4000}) {
        SettingUtils::editorFontSize().setValue(16);
        const Article article = addArticle(QStringLiteral("第一章"), longChapter(paragraphs));
        TagLogic logic(article);
        TagPage *page = openPage(logic);
        QvTextField *body = page->bodyField();
        const qreal start = body->fontPixelSize();
        for (const double size : {17.0, 18.0, 20.0})
            SettingUtils::editorFontSize().setValue(size);
        // Nothing restyles inside the change itself.
        EXPECT_EQ(body->fontPixelSize(), start) << paragraphs;
        ASSERT_TRUE(QTest::qWaitFor([&] { return body->fontPixelSize() != start; }, 5000))
            << paragraphs;
        EXPECT_DOUBLE_EQ(body->fontPixelSize(), 20 * QvTextField::platformSizeFactor) << paragraphs;
        window.reset();
    }
    SettingUtils::editorFontSize().setValue(16);
}

// A pasted title keeps its first 100 characters as the writer counts them: an emoji or an
// accented letter at the limit stays whole, and the cut title is what is stored.
TEST_F(TagPageTest, PastedTitleKeepsItsFirstHundredCharacters)
{
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("正文"));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    QvTextField *title = page->titleField();
    const QString ninetyNine(99, u'字');
    const struct
    {
        QString pasted;
        QString kept;
    } cases[] = {
        {QString(150, u'章'), QString(100, u'章')},
        {ninetyNine + QStringLiteral("👍🏽尾巴"), ninetyNine + QStringLiteral("👍🏽")},
        {ninetyNine + QStringLiteral("e\u0301x"), ninetyNine + QStringLiteral("e\u0301")},
        {QStringLiteral("短标题"), QStringLiteral("短标题")},
    };
    // By key, and by the row "粘贴" of the field's own menu.
    const std::function<void()> ways[] = {
        [&] { key(title, Qt::Key_V, QString(), Qt::ControlModifier); },
        [&] {
            const QPoint at(5, title->viewport()->height() / 2);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at,
                                   title->viewport()->mapToGlobal(at));
            QApplication::sendEvent(title->viewport(), &menu);
            auto *list = window->findChild<QvListPopup *>();
            ASSERT_TRUE(list);
            QWidget *paste = list->row(5); // after 撤销, 重做, 全选, 剪切, 复制
            QTest::mouseClick(paste, Qt::LeftButton, {}, paste->rect().center());
        },
    };
    for (const auto &way : ways) {
        for (const auto &c : cases) {
            logic.titleController()->setValue(QString(), QvTextSelection::collapsed(0));
            title->setFocus();
            QGuiApplication::clipboard()->setText(c.pasted);
            way();
            settle();
            EXPECT_EQ(logic.titleController()->text(), c.kept) << c.pasted.size();
            EXPECT_EQ(QvTextField::fromDocumentText(title->document()->toRawText()), c.kept);
        }
        flush();
        EXPECT_EQ(stored(article.id).name, QStringLiteral("短标题"));
    }
}

// Both fields' context menus begin with the tab's undo and redo: greyed while there is
// nothing to do, and an undo from the title's menu undoes the body's change.
TEST_F(TagPageTest, ContextMenuUndoesThroughTheTabHistory)
{
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("abc"));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    QvTextField *body = page->bodyField();
    QvTextField *title = page->titleField();
    auto titles = [](const QList<QvPopupItem> &items) {
        QStringList out;
        for (const QvPopupItem &item : items)
            out << item.title;
        return out;
    };
    QList<QvPopupItem> items = body->contextMenuItems();
    EXPECT_EQ(titles(items), (QStringList{QStringLiteral("撤销  Z"), QStringLiteral("重做  Y"),
                                          QStringLiteral("全选  A"), QStringLiteral("剪切  X"),
                                          QStringLiteral("复制  C"), QStringLiteral("粘贴  V")}));
    EXPECT_FALSE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);

    logic.textController()->setSelection(QvTextSelection::collapsed(3));
    body->setFocus();
    type(body, QStringLiteral("d"));
    ASSERT_EQ(logic.textController()->text(), QStringLiteral("abcd"));
    title->setFocus();
    items = title->contextMenuItems();
    ASSERT_TRUE(items[0].enabled);
    items[0].onTap();
    settle();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(body->hasFocus());
    items = body->contextMenuItems();
    EXPECT_FALSE(items[0].enabled);
    ASSERT_TRUE(items[1].enabled);
    items[1].onTap();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abcd"));
}

// The first click into a long chapter puts the caret where it lands; the view does not jump to
// the end first.
TEST_F(TagPageTest, FirstClickPutsTheCaretWhereItLands)
{
    const Article article = addArticle(QStringLiteral("第一章"), longChapter(200));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    QvTextField *body = page->bodyField();
    ASSERT_FALSE(logic.textController()->selection().isValid());
    const QPoint at(body->viewport()->width() / 2, int(page->textOriginY()) + 40);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_TRUE(body->hasFocus());
    EXPECT_EQ(body->verticalScrollBar()->value(), 0);
    const QvTextSelection caret = logic.textController()->selection();
    ASSERT_TRUE(caret.isCollapsed() && caret.isValid());
    EXPECT_EQ(caret.base, body->cursorForPosition(at).position());
    EXPECT_LT(caret.base, 200);
}

// A font file the writer added draws title and body: the setting holds the family, ": " and the
// file, and the page takes the family the file was loaded under.
TEST_F(TagPageTest, AFontFileTheWriterAddedDrawsTheChapter)
{
    const QString file = QStringLiteral("/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf");
    ASSERT_TRUE(QFile::exists(file));
    await(WorkerMangerUtils::init());
    const Article article = addArticle(QStringLiteral("Night"), QStringLiteral("Night falls"));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    SettingUtils::editorFontFamily().setValue(QStringLiteral("哥特体: ") + file);
    await(FontSettingUtils::initEditorFontFamily());
    // The family the font database matched ("URW Gothic", perhaps with its foundry).
    const auto isGothic = [](QWidget *field) {
        return QFontInfo(field->font()).family().startsWith(QStringLiteral("URW Gothic"));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return isGothic(page->bodyField()); }, 2000))
        << QFontInfo(page->bodyField()->font()).family().toStdString();
    EXPECT_TRUE(isGothic(page->titleField()));
    FontSettingUtils::resetDefaultFontFamily();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isGothic(page->bodyField()); }, 2000));
    EXPECT_FALSE(isGothic(page->titleField()));
}

// A freshly opened tab draws its title as the alignment setting says (centred by default),
// and keeps it so when the window changes size.
TEST_F(TagPageTest, TheTitleStandsWhereItsAlignmentSays)
{
    const Article article = addArticle(QStringLiteral("第一章 开端"), QStringLiteral("正文"));
    const auto titleMiddle = [](QvTextField *title) {
        const int end = int(title->controller()->text().size());
        return (title->caretRectAt(0)->left() + title->caretRectAt(end)->left()) / 2;
    };
    for (const LayoutTitleAlign align :
         {LayoutTitleAlign::center, LayoutTitleAlign::left, LayoutTitleAlign::right}) {
        SettingUtils::editorLayoutTitleAlign().setValue(align);
        TagLogic logic(article);
        TagPage *page = openPage(logic);
        QvTextField *title = page->titleField();
        for (const int width : {900, 640}) {
            window->resize(width, 700);
            settle();
            const qreal inner = title->viewport()->width();
            const qreal middle = titleMiddle(title);
            switch (align) {
            case LayoutTitleAlign::center:
                EXPECT_NEAR(middle, inner / 2, 2) << width;
                break;
            case LayoutTitleAlign::left:
                EXPECT_LT(title->caretRectAt(0)->left(), 3) << width;
                break;
            default:
                EXPECT_GT(title->caretRectAt(int(article.name.size()))->left(), inner - 4) << width;
                break;
            }
        }
        window.reset();
    }
    SettingUtils::editorLayoutTitleAlign().setValue(LayoutTitleAlign::center);
}

// The space under the last line is fraction x (window height - 40 - 26 - the title bar), the
// bar 52 high with icons and labels and 40 in the other styles; it follows a change of style.
TEST_F(TagPageTest, TheBottomSpaceFollowsTheTitleBarStyle)
{
    ScreenUtils::screenSize().set(QSizeF(900, 720));
    SettingEditorTitleBarType::setValue(EditorTitleBarType::labelAndIcon);
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("正文"));
    TagLogic logic(article);
    TagPage *page = openPage(logic);
    const auto bottom = [page] {
        return page->bodyField()->document()->rootFrame()->frameFormat().bottomMargin();
    };
    EXPECT_EQ(bottom(), qRound(0.25 * (720 - 40 - 26 - 52)));
    for (const EditorTitleBarType style :
         {EditorTitleBarType::onlyIcon, EditorTitleBarType::onlyLabel}) {
        SettingEditorTitleBarType::setValue(style);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return bottom() == qRound(0.25 * (720 - 40 - 26 - 40)); }, 1000))
            << bottom();
        SettingEditorTitleBarType::setValue(EditorTitleBarType::labelAndIcon);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return bottom() == qRound(0.25 * (720 - 40 - 26 - 52)); }, 1000));
    }
    ScreenUtils::screenSize().set(QSizeF(900, 1000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return bottom() == qRound(0.25 * (1000 - 40 - 26 - 52)); }, 1000));
    ScreenUtils::screenSize().set(QSizeF());
}
