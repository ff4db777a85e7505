#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_tab_bar.h"
#include "features/book/catalog/catalog_view.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/modules/bottom_bar/editor_bottom_bar.h"
#include "features/editor/modules/find_replace/find_replace_bar.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/editor_tab_bar.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_title_bar.h"
#include "features/editor/utils/editor_area_width.h"
#include "features/editor/utils/editor_right_area.h"
#include "features/editor/widgets/editor_right_area_view.h"
#include "features/editor/window/editor_window_strip.h"
#include "features/editor/window/editor_working_row.h"
#include "features/home/shelf_fixture.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_tooltip.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {
class EditorWindowTest : public ShelfFixture
{
protected:
    void TearDown() override
    {
        window.reset();
        ControllerRegistry::clear();
        ShelfFixture::TearDown();
    }

    EditorPageDesktop *open(const Book &book)
    {
        if (!window)
            openWindow([] { return new QWidget; });
        EditorPageDesktop::start(book);
        settle();
        return qobject_cast<EditorPageDesktop *>(window->navigator()->currentRoute()->content());
    }

    static void drag(QWidget *handle, int dx)
    {
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            const QPointF at(from.x() + double(dx) * i / steps, from.y());
            QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(dx, 0));
        TestUtils::drainEvents();
    }

    static QStringList labels(const EditorTitleBar *bar)
    {
        QStringList texts;
        for (QWidget *item : bar->shownItems()) {
            if (auto *label = item->findChild<QvText *>(QStringLiteral("editorTitleLabel")))
                texts << label->text();
        }
        return texts;
    }

    static void tapEntry(EditorTitleBar *bar, const QString &label)
    {
        for (QWidget *item : bar->shownItems()) {
            auto *text = item->findChild<QvText *>(QStringLiteral("editorTitleLabel"));
            if (text && text->text() == label) {
                QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
                TestUtils::drainEvents();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << label.toStdString();
    }
};
} // namespace

TEST_F(EditorWindowTest, WindowWithoutTabsShowsItsPartsAndThePlainBookName)
{
    const Book book = addBook(QStringLiteral("<b>x</b>"));
    EditorPageDesktop *page = open(book);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowStrip()->height(), 24);
    EXPECT_EQ(page->windowStrip()->nameText()->text(), QStringLiteral("《<b>x</b>》"));
    EXPECT_TRUE(page->emptyHint()->isVisible());
    EXPECT_EQ(static_cast<QvText *>(page->emptyHint())->text(), QStringLiteral("未打开章节或相关"));
    EXPECT_FALSE(page->tabBar()->isVisible());
    EXPECT_FALSE(page->findBar()->isVisible());
    EXPECT_EQ(page->titleBar()->height(), 52);
    // 1050 wide: all 21 entries fit, 17 of them labelled, no overflow button.
    EXPECT_EQ(page->titleBar()->shownItems().size(), 21);
    EXPECT_FALSE(page->titleBar()->overflowButton()->isVisible());
    EXPECT_EQ(labels(page->titleBar()).size(), 17);
    EXPECT_FALSE(page->bottomBar()->articleText()->isVisible());
    EXPECT_TRUE(page->bottomBar()->bookText()->isVisible());
}

TEST_F(EditorWindowTest, EntriesThatNeedATabSaySoAndTheFindEntryHidesAVisibleBar)
{
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    for (const char *label : {"撤销", "重做", "智能排版", "查找替换"}) {
        window->toastOverlay()->clearToast();
        tapEntry(page->titleBar(), QString::fromUtf8(label));
        EXPECT_EQ(toast(), QStringLiteral("未打开文章")) << label;
    }
    page->bookLogic()->workspace().findBarLogic.show();
    settle();
    EXPECT_TRUE(page->findBar()->isVisible());
    tapEntry(page->titleBar(), QStringLiteral("查找替换"));
    EXPECT_FALSE(page->bookLogic()->workspace().findBarLogic.visible.get());
    EXPECT_FALSE(page->findBar()->isVisible());
}

// "智能排版" with a chapter open tidies that chapter: one undo step, saved, and the toast.
TEST_F(EditorWindowTest, SmartLayoutEntryTidiesTheCurrentChapter)
{
    const Book book = addBook(QStringLiteral("长夜"));
    Article chapter = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                   QStringLiteral("第一章"), book.id, {}, false));
    (void)await(ArticleHelper::updateText(chapter.id, QStringLiteral("  第一段 内容\r\n第二段")));
    chapter = *await(ArticleHelper::queryById(chapter.id));
    EditorPageDesktop *page = open(book);
    ASSERT_TRUE(page);
    page->bookLogic()->workspace().openTabPage(chapter, false);
    settle();
    TagLogic *tab = page->bookLogic()->workspace().curTagLogic.get();
    ASSERT_TRUE(tab);
    window->toastOverlay()->clearToast();
    tapEntry(page->titleBar(), QStringLiteral("智能排版"));
    const QString tidy = QStringLiteral("\u3000\u3000第一段内容\n\n\u3000\u3000第二段");
    EXPECT_EQ(tab->textController()->text(), tidy);
    EXPECT_EQ(toast(), QStringLiteral("智能排版完成"));
    await(ChapterDocumentService::instance().flush());
    EXPECT_EQ(await(ArticleHelper::queryById(chapter.id))->text, tidy);
    tab->undo();
    EXPECT_EQ(tab->textController()->text(), QStringLiteral("  第一段 内容\r\n第二段"));
}

// A tab explains itself after the pointer has rested 600 ms on it, an entry of the icon-only
// title bar after 300 ms; a move starts the wait again, leaving hides the tip.
TEST_F(EditorWindowTest, TooltipsWaitTheirOwnRest)
{
    SettingEditorTitleBarType::setValue(EditorTitleBarType::onlyIcon);
    const Book book = addBook(QStringLiteral("长夜"));
    EditorPageDesktop *page = open(book);
    ASSERT_TRUE(page);
    for (const char *name : {"第一章", "第二章"}) {
        page->bookLogic()->workspace().openTabPage(
            *await(ArticleHelper::insert(ArticleHelper::chapterType(), QString::fromUtf8(name),
                                         book.id, {}, false)),
            false);
    }
    settle();
    const QList<QWidget *> tabs = page->tabBar()->tabItems();
    ASSERT_EQ(tabs.size(), 2);
    const QList<QWidget *> entries = page->titleBar()->shownItems();
    ASSERT_GT(entries.size(), 4);
    struct Case
    {
        QWidget *anchor;
        int delayMs;
        QString text;
    };
    const Case cases[] = {{tabs[1], 600, QStringLiteral("第二章")},
                          {entries[4], 300, QStringLiteral("撤销")}};
    FakeClock clock;
    for (const Case &c : cases) {
        QvTooltip *tip = QvTooltip::of(c.anchor);
        ASSERT_TRUE(tip) << c.delayMs;
        EXPECT_EQ(tip->text(), c.text);
        QTest::mouseMove(c.anchor, QPoint(5, 8));
        TestUtils::drainEvents();
        clock.advance(c.delayMs - 100);
        QTest::mouseMove(c.anchor, QPoint(9, 8)); // moved: the wait starts again
        TestUtils::drainEvents();
        clock.advance(c.delayMs - 1);
        EXPECT_EQ(tip->bubble(), nullptr) << c.delayMs;
        clock.advance(1);
        ASSERT_NE(tip->bubble(), nullptr) << c.delayMs;
        EXPECT_TRUE(tip->bubble()->isVisible());
        QTest::mouseMove(page->windowStrip(), QPoint(5, 5));
        TestUtils::drainEvents();
        EXPECT_EQ(tip->bubble(), nullptr) << c.delayMs;
    }
    SettingEditorTitleBarType::setValue(EditorTitleBarType::labelAndIcon);
}

// The find and replace fields start with their icon in a 34-wide box, their text 30 from the
// left edge; the text buttons' labels are 12.7.
TEST_F(EditorWindowTest, FindBarFieldsStartWithTheirIcons)
{
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    page->bookLogic()->workspace().findBarLogic.replaceMode.set(true);
    page->bookLogic()->workspace().findBarLogic.show();
    settle();
    FindReplaceBar *bar = page->findBar();
    ASSERT_TRUE(bar->isVisible());
    for (QvTextField *field : {bar->findField(), bar->replaceField()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->controller()->setText(QStringLiteral("夜"));
        settle();
        auto *icon = field->findChild<QWidget *>(field->objectName() + QStringLiteral("Icon"));
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->geometry(), QRect(0, 0, 34, 28));
        // The icon draws in the middle of its box.
        QImage shot(icon->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        icon->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        int inside = 0;
        int outside = 0;
        const QRect iconRect(9, 6, 16, 16);
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                if (qAlpha(shot.pixel(x, y)) > 0)
                    ++(iconRect.contains(x, y) ? inside : outside);
            }
        }
        EXPECT_GT(inside, 10);
        EXPECT_EQ(outside, 0) << "the icon is 16 wide, in the middle of its box";
        EXPECT_NEAR(field->viewport()->x() + field->caretRectAt(0)->left(), 30, 0.5);
    }
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    for (const char *name : {"replaceSingle", "replaceArticle", "replaceWithBook"})
        EXPECT_NEAR(bar->button(QString::fromLatin1(name))->font().pointSizeF() * dpi / 72, 12.7,
                    0.01)
            << name;
    page->bookLogic()->workspace().findBarLogic.hide();
}

// "未打开章节或相关" takes the editor text colour at 80 % of the mode and theme in force, also
// after they change while the window is open.
TEST_F(EditorWindowTest, TheEmptyHintFollowsTheEditorColours)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    auto *hint = static_cast<QvText *>(page->emptyHint());
    const auto expected = [] {
        QColor colour = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
        colour.setAlphaF(colour.alphaF() * 0.8);
        return colour;
    };
    EXPECT_EQ(hint->currentTextColor(), expected());
    const QColor light = hint->currentTextColor();
    SettingUtils::themeMode().setValue(ThemeMode::dark);
    settle();
    EXPECT_NE(expected(), light) << "the dark mode has its own text colour";
    EXPECT_EQ(hint->currentTextColor(), expected());
    SettingUtils::themeMode().setValue(ThemeMode::light);
    const QRgb own = EditorThemeUtils::getEditorFontColor();
    EditorThemeUtils::setEditorFontColor(0xFF204060);
    settle();
    EXPECT_EQ(hint->currentTextColor(), QColor::fromRgba(0xCC204060));
    EditorThemeUtils::setEditorFontColor(own);
}

TEST_F(EditorWindowTest, HandlesClampStoreAndResetTheWidths)
{
    SettingEditorBar::setLeftAreaWidth(450);
    SettingEditorBar::setRightAreaWidth(160);
    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::font);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    EditorWorkingRow *row = page->workingRow();
    EXPECT_EQ(row->leftArea()->width(), 450);
    EXPECT_EQ(row->leftHandle()->x(), 448);
    drag(row->leftHandle(), 100);
    EXPECT_EQ(SettingEditorBar::getLeftAreaWidth(), 500);
    EXPECT_EQ(KvStore::getDouble(QStringLiteral("SettingEditorBar_leftAreaWidth"), 0), 500);
    settle();
    EXPECT_EQ(row->leftArea()->width(), 500);
    drag(row->rightHandle(), 30);
    EXPECT_EQ(SettingEditorBar::getRightAreaWidth(), 150);
    EXPECT_EQ(KvStore::getDouble(QStringLiteral("SettingEditorBar_rightAreaWidth"), 0), 150);
    QTest::mouseDClick(row->leftHandle(), Qt::LeftButton, {}, row->leftHandle()->rect().center());
    QTest::mouseDClick(row->rightHandle(), Qt::LeftButton, {}, row->rightHandle()->rect().center());
    EXPECT_EQ(SettingEditorBar::getLeftAreaWidth(), 210);
    EXPECT_EQ(SettingEditorBar::getRightAreaWidth(), 210);

    // Hiding the catalog removes the panel and its handle; both lines stay.
    tapEntry(page->titleBar(), QStringLiteral("目录"));
    settle();
    EXPECT_FALSE(row->leftArea()->isVisible());
    EXPECT_FALSE(row->leftHandle()->isVisible());
    int lines = 0;
    for (QWidget *line : row->findChildren<QWidget *>(QStringLiteral("editorBorderLine")))
        lines += line->isVisible() ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

TEST(EditorAreaWidthTest, PanelsGiveWayOnlyWhenTheCentreWouldLoseItsRoom)
{
    struct Case
    {
        int row, left, right;
        EditorAreaWidth::PanelWidths shown;
    };
    // The centre keeps 320 px, or half of a narrower row; two 1-px lines sit between the parts.
    const Case cases[] = {
        {1050, 210, 210, {210, 210}}, // room to spare
        {742, 210, 210, {210, 210}},  // exactly 320 left for the centre
        {741, 210, 210, {209, 210}},  // one pixel short: the left gives it, by proportion
        {640, 210, 210, {159, 159}},
        {280, 210, 0, {138, 0}}, // the narrowest window: half of it stays text
        {280, 500, 160, {104, 34}},
        {280, 0, 0, {0, 0}},
        {0, 210, 210, {0, 0}}, // not laid out yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.left << " " << c.right);
        const EditorAreaWidth::PanelWidths shown =
            EditorAreaWidth::shownPanels(c.row, c.left, c.right);
        EXPECT_EQ(shown.left, c.shown.left);
        EXPECT_EQ(shown.right, c.shown.right);
    }
}

TEST_F(EditorWindowTest, ANarrowWindowNarrowsThePanelsAndKeepsTheStoredWidths)
{
    SettingEditorBar::setLeftAreaWidth(210);
    SettingEditorBar::setRightAreaWidth(210);
    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::font);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    EditorWorkingRow *row = page->workingRow();
    EXPECT_EQ(row->leftArea()->width(), 210);
    EXPECT_EQ(row->rightArea()->width(), 210);

    window->resize(280, 500);
    settle();
    const int rowWidth = row->width();
    ASSERT_LE(rowWidth, 280);
    const int centre = rowWidth - row->leftArea()->width() - row->rightArea()->width() - 2;
    EXPECT_GE(centre, rowWidth / 2);
    EXPECT_GT(row->leftArea()->width(), 0);
    EXPECT_GT(row->rightArea()->width(), 0);
    // The handles sit at the panels' shown edges, and nothing was stored.
    EXPECT_EQ(row->leftHandle()->x(), row->leftArea()->width() - 2);
    EXPECT_EQ(row->rightHandle()->geometry().right() + 1, rowWidth - row->rightArea()->width() + 2);
    EXPECT_EQ(SettingEditorBar::getLeftAreaWidth(), 210);
    EXPECT_EQ(SettingEditorBar::getRightAreaWidth(), 210);
    // In the narrowed catalog the labels "目录" and "相关" still stand apart.
    const CatalogTabBar *tabs = row->catalogView()->tabBar();
    const QRect first = tabs->tabRect(0);
    const QRect second = tabs->tabRect(1);
    EXPECT_FALSE(first.intersects(second));
    QFont bold;
    bold.setPixelSize(14);
    bold.setBold(true);
    EXPECT_GE(first.width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("相关")));
    EXPECT_GE(first.left(), 0);

    window->resize(1050, 720);
    settle();
    EXPECT_EQ(row->leftArea()->width(), 210);
    EXPECT_EQ(row->rightArea()->width(), 210);
}

TEST_F(EditorWindowTest, RightPanelFollowsTheTitleBarAndPersistsIntoTheNextWindow)
{
    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::hide);
    const Book book = addBook(QStringLiteral("长夜"));
    EditorPageDesktop *page = open(book);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->workingRow()->rightArea()->isVisible());
    EXPECT_FALSE(page->workingRow()->rightHandle()->isVisible());
    tapEntry(page->titleBar(), QStringLiteral("字体"));
    settle();
    EXPECT_TRUE(page->workingRow()->rightArea()->isVisible());
    EXPECT_TRUE(page->workingRow()->rightHandle()->isVisible());
    tapEntry(page->titleBar(), QStringLiteral("主题"));
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::theme);
    tapEntry(page->titleBar(), QStringLiteral("主题"));
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::hide);
    tapEntry(page->titleBar(), QStringLiteral("更多设置"));
    // "书架" drains the saves and closes this page by identity.
    tapEntry(page->titleBar(), QStringLiteral("书架"));
    settle();
    EXPECT_NE(topRouteName(), QStringLiteral("EditorPageDesktop"));
    EXPECT_EQ(ControllerRegistry::find<BookLogic>(), nullptr);
    page = open(book);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->workingRow()->rightArea()->shownType(), EditorRightAreaType::more);
    EXPECT_TRUE(page->workingRow()->rightArea()->isVisible());
}

TEST_F(EditorWindowTest, TheHistoryEntryExplainsTheVersionsOnceThenOnlyToggles)
{
    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::hide);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    auto explanations = [&] {
        return window->findChildren<QvMessageDialog *>().size();
    };
    tapEntry(page->titleBar(), QStringLiteral("历史版本"));
    settle();
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::history);
    ASSERT_EQ(explanations(), 1);
    bool titled = false;
    for (QvText *text : window->findChild<QvMessageDialog *>()->findChildren<QvText *>())
        titled = titled || text->text() == QStringLiteral("历史版本说明");
    EXPECT_TRUE(titled);
    (void)window->findChild<QvMessageDialog *>()->closeDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explanations() == 0; }, 5000));

    tapEntry(page->titleBar(), QStringLiteral("历史版本"));
    settle();
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::hide);
    tapEntry(page->titleBar(), QStringLiteral("历史版本"));
    settle();
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::history);
    EXPECT_EQ(explanations(), 0);
}

TEST_F(EditorWindowTest, TheQuickInputBarSitsUnderThePagesAndWaitsForASoftKeyboard)
{
    SettingUtils::isShowQuickInputBar().setValue(true);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    QuickInputBar *bar = page->quickInputBar();
    ASSERT_TRUE(bar);
    // A desktop keyboard is never reported: the bar takes no room.
    EXPECT_FALSE(bar->isVisible());
    KeyboardUtils::height().set(300);
    settle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), 44);
    const QWidget *pages = page->emptyHint()->parentWidget();
    EXPECT_EQ(bar->mapTo(page, QPoint(0, 0)).y(),
              pages->mapTo(page, QPoint(0, pages->height())).y());
    KeyboardUtils::height().set(0);
    settle();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(EditorWindowTest, BookCountIsTheStoredSumOfTheChapters)
{
    const Book book = addBook(QStringLiteral("长夜"));
    const Article a = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("一"), book.id, QString(), false));
    const Article b = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("二"), book.id, QString(), false));
    const Article note = *await(ArticleHelper::insert(
        ArticleHelper::relateType(), QStringLiteral("设定"), book.id, QString(), false));
    await(ArticleHelper::updateText(a.id, QString(1200, QChar(0x4E00))));
    await(ArticleHelper::updateText(b.id, QStringLiteral("二二")));
    await(ArticleHelper::updateText(note.id, QStringLiteral("不算")));
    EditorPageDesktop *page = open(book);
    ASSERT_TRUE(page);
    // No digit grouping; related notes do not count.
    QTRY_COMPARE(page->bottomBar()->bookText()->text(), QStringLiteral("全书：1202字"));
}

TEST_F(EditorWindowTest, TitleBarStylesAndTheOverflowAt400)
{
    SettingEditorTitleBarType::setValue(EditorTitleBarType::labelAndIcon);
    EditorPageDesktop *page = open(addBook(QStringLiteral("长夜")));
    ASSERT_TRUE(page);
    window->resize(400, 720);
    settle();
    EditorTitleBar *bar = page->titleBar();
    EXPECT_EQ(bar->width(), 400);
    EXPECT_EQ(bar->shownItems().size(), 8); // up to 查找替换, cut
    EXPECT_TRUE(bar->overflowButton()->isVisible());
    EXPECT_EQ(bar->overflowIndices().first(), 8);
    SettingEditorTitleBarType::setValue(EditorTitleBarType::onlyIcon);
    settle();
    EXPECT_EQ(bar->height(), 40);
    EXPECT_TRUE(labels(bar).isEmpty());
    SettingEditorTitleBarType::setValue(EditorTitleBarType::onlyLabel);
    settle();
    EXPECT_EQ(bar->height(), 40);
    EXPECT_FALSE(labels(bar).isEmpty());
}
