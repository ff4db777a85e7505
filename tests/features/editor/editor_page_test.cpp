#include "core/database/base/db_connection.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/book/catalog/catalog_view.h"
#include "features/editor/editor_page.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/bg/editor_bg_dialog.h"
#include "features/editor/modules/bottom_info_bar/editor_bottom_info_bar.h"
#include "features/editor/modules/find_replace/find_replace_bar.h"
#include "features/editor/modules/font/editor_font_dialog.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/layout/editor_layout_dialog.h"
#include "features/editor/modules/quick_copy/editor_copy_dialog.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_page.h"
#include "features/editor/modules/row_line/editor_row_line_dialog.h"
#include "features/editor/modules/speed/editor_speed_card.h"
#include "features/editor/modules/speed/editor_speed_dialog.h"
#include "features/editor/modules/theme/editor_theme_dialog.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/modules/words_setting/words_setting_dialog.h"
#include "features/editor/more_dialog/editor_more_dialog.h"
#include "features/editor/more_dialog/editor_setting_page.h"
#include "features/editor/tag_page/editor_tab_bar.h"
#include "features/editor/tag_page/editor_tab_swipe.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_page_title_bar.h"
#include "features/editor/title_bar/editor_page_title_icon.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"
#include "features/home/shelf_fixture.h"
#include "features/image/share_image_page.h"
#include "features/reader/reader_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"
#include "features/sync/backup_page.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_tooltip.h"

#include <QCoreApplication>
#include <QLayout>
#include <QTabBar>
#include <QWheelEvent>

namespace {
QString galleryDir()
{
    const QString dir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/editor_page");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// The phone book page registers the book's controller before it opens this page; the tests
// do what it does.
class EditorPageTest : public ShelfFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        book = addBook(QStringLiteral("长夜行"));
        logic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
        logic->onInitState();
        // The application keeps this at the window's size; the editor's layout reads it.
        ScreenUtils::screenSize().set(QSizeF(size()));
        openWindow([] { return new QWidget; }, size());
    }

    void TearDown() override
    {
        window.reset();
        KeyboardUtils::state().set(KeyboardState::hide);
        KeyboardUtils::height().set(0);
        ControllerRegistry::clear();
        ShelfFixture::TearDown();
    }

    virtual QSize size() const { return {390, 844}; }

    Article addChapter(const QString &name, const QString &text)
    {
        Article article = *await(
            ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, QString(), false));
        (void)await(ArticleHelper::updateText(article.id, text));
        return *await(ArticleHelper::queryById(article.id));
    }

    static void markDeleted(const QString &id)
    {
        await(AppDb::run([id](DbConnection &c) {
            DbStatement s = c.prepare("UPDATE tb_article SET sync = 'del' WHERE id = ?");
            s.bind(1, id);
            s.exec();
        }));
    }

    EditorPage *page() const
    {
        Route *route = window->navigator()->currentRoute();
        return route ? qobject_cast<EditorPage *>(route->content()) : nullptr;
    }

    EditorPage *start(const Article &article)
    {
        EditorPage::start(article.id);
        settle();
        return page();
    }

    static void tap(QWidget *widget) { click(widget); }

    // The top route's view of that type (a sheet's view sits inside its frame).
    template <typename T> T *topAs() const
    {
        Route *route = window->navigator()->currentRoute();
        if (!route || qobject_cast<EditorPage *>(route->content()))
            return nullptr;
        if (auto *view = qobject_cast<T *>(route->content()))
            return view;
        return route->content()->findChild<T *>();
    }

    Book book;
    BookLogic *logic = nullptr;
};

class EditorPageSizesTest : public EditorPageTest
{
protected:
    QSize size() const override { return GetParam(); }
};
} // namespace

TEST_P(EditorPageSizesTest, OpensTheChapterAloneAndComposesThePage)
{
    const Article first = addChapter(QStringLiteral("第一章"), QStringLiteral("夜色很深。"));
    const Article second = addChapter(QStringLiteral("第二章"), QStringLiteral("天亮了，他出门。"));
    logic->workspace().openTabPage(first, false);
    EditorPage *p = start(second);
    ASSERT_TRUE(p);
    EXPECT_EQ(topRouteName(), QStringLiteral("EditorPage"));
    // The other tabs were closed: the page shows this chapter alone, without a tab strip.
    ASSERT_EQ(logic->workspace().tagLogics.get().size(), 1);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), second.id);
    EXPECT_FALSE(p->tabBar()->isVisible());
    EXPECT_TRUE(p->tabHost()->currentPage()->isVisible());
    EXPECT_FALSE(p->tabHost()->tabBar()->isVisible());

    EXPECT_EQ(p->background()->geometry(), p->body()->rect());
    EXPECT_EQ(p->statusStrip()->height(), 10);
    EditorPageTitleBar *bar = p->titleBar();
    EXPECT_EQ(bar->height(), 46);
    EXPECT_EQ(bar->width(), size().width());
    EXPECT_EQ(bar->backButton()->size(), QSize(46, 46));
    EXPECT_EQ(bar->backButton()->geometry().left(), 0);
    // "天亮了，他出门。": six words, or eight with the two marks.
    EXPECT_EQ(bar->wordsText()->text(), QStringLiteral("8字"));
    EXPECT_EQ(bar->wordsText()->height(), 46);
    EXPECT_FALSE(bar->syncButton());
    QStringList icons;
    for (EditorPageTitleIcon *icon : bar->icons()) {
        icons << icon->icon();
        EXPECT_EQ(icon->size(), QSize(36, 46));
        EXPECT_EQ(icon->iconBox(), QRect(5, 12, 26, 22));
        EXPECT_TRUE(icon->picture()->isValidAsset()) << icon->icon().toStdString();
    }
    EXPECT_EQ(icons, (QStringList{QStringLiteral("assets/icons/ic_common_reader.png"),
                                  QStringLiteral("assets/icons/ic_common_compose.png"),
                                  QStringLiteral("assets/icons/ic_common_undo.png"),
                                  QStringLiteral("assets/icons/ic_common_redo.png"),
                                  QStringLiteral("assets/svgs/editor_catalog.svg"),
                                  QStringLiteral("assets/icons/ic_common_more_vertical.png")}));
    // The row ends at the right edge.
    EXPECT_EQ(bar->icons().last()->geometry().right(), size().width() - 1);

    EXPECT_TRUE(p->infoBar()->isVisible());
    EXPECT_EQ(p->infoBar()->bookText()->text(), QStringLiteral("《长夜行》"));
    EXPECT_EQ(p->infoBar()->articleText()->text(), QStringLiteral("第二章"));
    EXPECT_FALSE(p->findBar()->isVisible());
    EXPECT_EQ(p->bottomSpacer()->height(), 0); // no navigation bar on the desktop
    EXPECT_FALSE(p->quickInputBar()->isVisible());
    // The tab page takes what the bars leave.
    EXPECT_EQ(p->tabHost()->geometry().top(), 10 + 46);
    EXPECT_EQ(p->tabHost()->geometry().bottom() + 1, p->infoBar()->geometry().top());

    // Back closes the page and leaves the book's controller and its tab to the book page.
    p->bookLogic()->workspace().findBarLogic.show();
    settle();
    tap(bar->backButton());
    EXPECT_NE(topRouteName(), QStringLiteral("EditorPage"));
    EXPECT_EQ(ControllerRegistry::find<BookLogic>(), logic);
    EXPECT_EQ(logic->workspace().tagLogics.get().size(), 1);
    EXPECT_FALSE(logic->workspace().findBarLogic.visible.get());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, EditorPageSizesTest,
                         ::testing::Values(QSize(390, 844), QSize(1050, 720)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return "W" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

TEST_F(EditorPageTest, AMissingOrDeletedArticleOpensNothing)
{
    const Article gone = addChapter(QStringLiteral("删掉的"), QStringLiteral("旧文"));
    markDeleted(gone.id);
    for (const QString &id : {gone.id, QStringLiteral("no-such-article")}) {
        window->toastOverlay()->clearToast();
        EditorPage::start(id);
        settle();
        EXPECT_EQ(toast(), QStringLiteral("文章不存在")) << id.toStdString();
        EXPECT_EQ(topRouteName(), QStringLiteral("/"));
        EXPECT_TRUE(logic->workspace().tagLogics.get().isEmpty());
    }
}

TEST_F(EditorPageTest, TitleBarWidthsAndColoursFollowTheirSettings)
{
    EditorPage *p = start(addChapter(QStringLiteral("一"), QStringLiteral("正文")));
    ASSERT_TRUE(p);
    const struct
    {
        bool sync;
        bool transparent;
        int iconWidth;
    } cases[] = {{false, true, 36}, {true, true, 34}, {true, false, 34}, {false, false, 36}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "sync=" << c.sync << " transparent=" << c.transparent);
        SettingUtils::showEditorSyncButton().setValue(c.sync);
        SettingUtils::editorLayoutTransparentTitleBar().setValue(c.transparent);
        settle();
        EditorPageTitleBar *bar = p->titleBar();
        EXPECT_EQ(bool(bar->syncButton()), c.sync);
        for (EditorPageTitleIcon *icon : bar->icons())
            EXPECT_EQ(icon->width(), c.iconWidth);
        const QColor expected = c.transparent
                                    ? QColor::fromRgba(EditorThemeUtils::getEditorFontColor())
                                    : QvThemeUtils::getColors(bar).titleBarText;
        EXPECT_EQ(bar->contentColor(), expected);
        EXPECT_EQ(bar->wordsText()->currentTextColor(), expected);
        // The opaque bar and strip are in the theme colour; the transparent ones show the page.
        const QImage shot = p->grab(QRect(0, 0, p->width(), 56)).toImage();
        const QColor stripPixel = shot.pixelColor(200, 5);
        const QColor barPixel = shot.pixelColor(120, 30);
        const QColor theme = QvThemeUtils::getColors(bar).theme;
        EXPECT_EQ(stripPixel == theme, !c.transparent);
        EXPECT_EQ(barPixel == theme, !c.transparent);
    }
}

TEST_F(EditorPageTest, BarBrightnessFollowsTheTextColourAndTheTitleBar)
{
    const struct
    {
        QRgb text;
        bool transparent;
        Brightness navigation;
        Brightness status;
    } cases[] = {
        // The getters read the editor's text colour and the title-bar setting; the luminance
        // rule itself has its own table.
        {0xFF949494, true, Brightness::dark, Brightness::dark},
        {0xFF949494, false, Brightness::dark, Brightness::light},
        {0xFFBBBBBB, false, Brightness::light, Brightness::light},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.text << " transparent=" << c.transparent);
        EditorThemeUtils::setEditorFontColor(c.text);
        SettingUtils::editorLayoutTransparentTitleBar().setValue(c.transparent);
        EXPECT_EQ(EditorPage::getNavBarBrightness(), c.navigation);
        EXPECT_EQ(EditorPage::getStatusBarBrightness(), c.status);
    }
}

TEST_F(EditorPageTest, IconsNeedAnOpenChapter)
{
    const Article chapter = addChapter(QStringLiteral("一"), QStringLiteral("正文"));
    EditorPage *p = start(chapter);
    ASSERT_TRUE(p);
    logic->workspace().closeAllTabPage();
    settle();
    EditorPageTitleBar *bar = p->titleBar();
    EXPECT_EQ(bar->wordsText()->text(), QString());
    QList<QWidget *> needTab{bar->wordsText()};
    for (int i = 0; i < 4; ++i)
        needTab << bar->icons()[i];
    for (QWidget *control : needTab) {
        window->toastOverlay()->clearToast();
        tap(control);
        EXPECT_EQ(toast(), QStringLiteral("未打开文章"));
        EXPECT_EQ(topRouteName(), QStringLiteral("EditorPage"));
    }
}

TEST_F(EditorPageTest, UndoRedoAndTheReaderWorkOnTheCurrentChapter)
{
    const Article chapter = addChapter(QStringLiteral("一"), QStringLiteral("原来的正文"));
    EditorPage *p = start(chapter);
    ASSERT_TRUE(p);
    TagLogic *tab = logic->workspace().curTagLogic.get();
    tab->setValue(false, QStringLiteral("改过的正文"));
    settle();
    EditorPageTitleBar *bar = p->titleBar();
    tap(bar->icons()[2]);
    EXPECT_EQ(tab->textController()->text(), QStringLiteral("原来的正文"));
    tap(bar->icons()[3]);
    EXPECT_EQ(tab->textController()->text(), QStringLiteral("改过的正文"));
    (void)await(ChapterDocumentService::instance().flush());

    tap(bar->icons()[0]);
    settle();
    auto *reader = qobject_cast<ReaderPage *>(window->navigator()->currentRoute()->content());
    ASSERT_TRUE(reader);
    reader->close();
    settle();
    ASSERT_EQ(page(), p);

    // Deleted while its tab is open: the reader button reads it again and finds it gone.
    markDeleted(chapter.id);
    window->toastOverlay()->clearToast();
    tap(bar->icons()[0]);
    settle();
    EXPECT_EQ(toast(), QStringLiteral("文章不存在"));
    EXPECT_EQ(page(), p);
}

TEST_F(EditorPageTest, SheetsOpenFromTheTitleBar)
{
    EditorPage *p = start(addChapter(QStringLiteral("一"), QStringLiteral("  正文")));
    ASSERT_TRUE(p);
    EditorPageTitleBar *bar = p->titleBar();
    const auto closeTop = [&] {
        window->navigator()->currentRoute()->close(std::nullopt);
        settle();
        ASSERT_EQ(page(), p);
    };
    tap(bar->wordsText());
    auto *words = topAs<WordsSettingDialog>();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->article().id, logic->workspace().curTagLogic.get()->articleId());
    closeTop();
    tap(bar->icons()[4]);
    ASSERT_TRUE(topAs<CatalogView>());
    closeTop();
    tap(bar->icons()[5]);
    ASSERT_TRUE(topAs<EditorMoreDialog>());
    closeTop();
    // Smart layout tidies the chapter in its tab.
    window->toastOverlay()->clearToast();
    tap(bar->icons()[1]);
    EXPECT_EQ(toast(), QStringLiteral("智能排版完成"));
    EXPECT_NE(logic->workspace().curTagLogic.get()->textController()->text(),
              QStringLiteral("  正文"));
}

TEST_F(EditorPageTest, EveryEntryOfTheMoreSheetOpensWhatItNames)
{
    const Article chapter = addChapter(QStringLiteral("一"), QStringLiteral("正文"));
    EditorPage *p = start(chapter);
    ASSERT_TRUE(p);
    const auto settingPageOf = [&](std::optional<EditorSettingType> type) {
        auto *page = topAs<EditorSettingPage>();
        return page && page->type() == type;
    };
    struct Case
    {
        const char *label;
        std::function<bool()> opened;
        // The look sheets open above the more sheet, which stays.
        bool keepsTheSheet = false;
    };
    const Case cases[] = {
        {"快捷复制",
         [&] {
             return topAs<EditorCopyDialog>() != nullptr;
         }},
        {"查找替换",
         [&] {
             return logic->workspace().findBarLogic.visible.get();
         }},
        {"屏幕方向",
         [&] {
             return topAs<ScreenOrientationPage>() != nullptr;
         }},
        {"起名助手",
         [&] {
             return topAs<NamePageState>() != nullptr;
         }},
        {"字数统计",
         [&] {
             return topAs<StatPage>() != nullptr;
         }},
        {"码字时速",
         [&] {
             return topAs<EditorSpeedDialog>() != nullptr;
         }},
        {"历史版本",
         [&] {
             return topAs<HistoryPage>() != nullptr;
         }},
        {"长图分享",
         [&] {
             return topAs<ShareImagePage>() != nullptr;
         }},
        {"主题", [&] { return topAs<EditorThemeDialog>() != nullptr; }, true},
        {"背景", [&] { return topAs<EditorBgDialog>() != nullptr; }, true},
        {"字体", [&] { return topAs<EditorFontDialog>() != nullptr; }, true},
        {"页面布局", [&] { return topAs<EditorLayoutDialog>() != nullptr; }, true},
        {"行间线", [&] { return topAs<EditorRowLineDialog>() != nullptr; }, true},
        {"排版设置",
         [&] {
             return settingPageOf(EditorSettingType::compose);
         }},
        {"字数设置",
         [&] {
             auto *words = topAs<WordsSettingDialog>();
             return words && words->article().id == chapter.id;
         }},
        {"快捷输入栏",
         [&] {
             return topAs<QuickInputBarPage>() != nullptr;
         }},
        {"同步备份",
         [&] {
             return topAs<BackupPage>() != nullptr;
         }},
        {"更多设置",
         [&] {
             return settingPageOf(std::nullopt);
         }},
    };
    ASSERT_EQ(std::size(cases), 18u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        tap(p->titleBar()->icons()[5]);
        auto *more = topAs<EditorMoreDialog>();
        ASSERT_TRUE(more);
        int n = 0;
        for (int i = 0; i < more->items().size(); ++i) {
            if (more->items()[i].label == QString::fromUtf8(c.label))
                n = i + 1;
        }
        ASSERT_GT(n, 0);
        more->tapEntry(n);
        // Pages that read the store first, and the sheet's closing slide, take a few turns.
        EXPECT_TRUE(QTest::qWaitFor(c.opened, 3000));
        if (c.keepsTheSheet) {
            EXPECT_TRUE(window->findChild<EditorMoreDialog *>());
        } else {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return window->findChild<EditorMoreDialog *>() == nullptr; }, 3000));
        }
        logic->workspace().findBarLogic.hide();
        while (page() != p) {
            window->navigator()->currentRoute()->close(std::nullopt);
            settle();
        }
    }
}

TEST_F(EditorPageTest, TheMoreSheetsChapterEntriesOnlyTellWhenNoChapterIsOpen)
{
    EditorPage *p = start(addChapter(QStringLiteral("一"), QStringLiteral("正文")));
    ASSERT_TRUE(p);
    logic->workspace().closeAllTabPage();
    settle();
    for (const char *label : {"快捷复制", "查找替换", "历史版本", "长图分享", "字数设置"}) {
        SCOPED_TRACE(label);
        auto *more = new EditorMoreDialog(&logic->workspace());
        unawaited(more->show());
        settle();
        int n = 0;
        for (int i = 0; i < more->items().size(); ++i) {
            if (more->items()[i].label == QString::fromUtf8(label))
                n = i + 1;
        }
        ASSERT_GT(n, 0);
        window->toastOverlay()->clearToast();
        more->tapEntry(n);
        settle();
        EXPECT_EQ(toast(), QStringLiteral("未打开文章"));
        EXPECT_EQ(page(), p);
        EXPECT_FALSE(logic->workspace().findBarLogic.visible.get());
    }
}

TEST_F(EditorPageTest, InfoBarAndSpacerGiveWayToTheFindBarAndTheKeyboard)
{
    EditorPage *p = start(addChapter(QStringLiteral("一"), QStringLiteral("正文")));
    ASSERT_TRUE(p);
    EditorBottomInfoBar *info = p->infoBar();
    ASSERT_TRUE(info->isVisible());
    logic->workspace().findBarLogic.show();
    settle();
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(p->findBar()->isVisible());
    logic->workspace().findBarLogic.hide();
    settle();
    EXPECT_TRUE(info->isVisible());

    // A soft keyboard hides the line and lifts the column above it.
    const int pagesBottom = p->tabHost()->geometry().bottom();
    KeyboardUtils::height().set(300);
    KeyboardUtils::state().set(KeyboardState::showSoftKeyboard);
    settle();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("editorPageInner"))
                  ->layout()
                  ->contentsMargins()
                  .bottom(),
              300);
    EXPECT_LT(p->tabHost()->geometry().bottom(), pagesBottom - 250);
    KeyboardUtils::state().set(KeyboardState::hide);
    KeyboardUtils::height().set(0);
    settle();
    EXPECT_TRUE(info->isVisible());
    SettingUtils::editorLayoutBottomInfoBar().setValue(false);
    settle();
    EXPECT_FALSE(info->isVisible());

    const struct
    {
        bool keyboard, infoBar, findBar;
        double height;
    } spacer[] = {{true, true, true, 0},
                  {false, true, false, 7},
                  {false, false, true, 7},
                  {false, false, false, 0}};
    for (const auto &c : spacer)
        EXPECT_EQ(EditorPage::bottomSpacerHeight(c.keyboard, c.infoBar, c.findBar, 7), c.height);
}

TEST_F(EditorPageTest, ThreeTabsShowTheStripAndSwipeSideways)
{
    const Article a = addChapter(QStringLiteral("甲"), QStringLiteral("一"));
    const Article b = addChapter(QStringLiteral("乙"), QStringLiteral("二"));
    const Article c = addChapter(QStringLiteral("丙"), QStringLiteral("三"));
    Settings::editorSpeed().isShow.setValue(true);
    EditorPage *p = start(a);
    ASSERT_TRUE(p);
    // The typing-speed card: 16 from the right, 5 x 0.95 + 56 from the top with one tab.
    QWidget *card = p->speedCard();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry().right() + 1, p->width() - 16);
    EXPECT_EQ(card->y(), 61);
    logic->workspace().openTabPage(b, false);
    logic->workspace().openTabPage(c, false);
    logic->workspace().tabController()->animateTo(0);
    settle();
    EXPECT_EQ(card->y(), 91); // 30 lower under the tab strip
    EXPECT_EQ(card->geometry().right() + 1, p->width() - 16);
    Settings::editorSpeed().isShow.setValue(false);
    settle();
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(p->tabBar()->isVisible());
    EXPECT_EQ(p->tabBar()->tabItems().size(), 3);
    EXPECT_EQ(p->tabHost()->geometry().top(), 10 + 46 + EditorTabBar::kHeight);
    ASSERT_EQ(logic->workspace().curTagLogic.get()->articleId(), a.id);

    // A horizontal two-finger scroll over the text, more than half a page to the left.
    QWidget *target = p->tabHost()->currentPage();
    const QPoint at = target->rect().center();
    const int dx = -(p->tabHost()->width() * 6 / 10);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(dx, 0), QPoint(dx, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(target, &wheel);
    QWheelEvent end(at, target->mapToGlobal(at), QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier,
                    Qt::ScrollEnd, false);
    QApplication::sendEvent(target, &end);
    settle();
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), b.id);
    EXPECT_FALSE(p->tabSwipe()->isSwiping());
    EXPECT_EQ(p->infoBar()->articleText()->text(), QStringLiteral("乙"));
    // A vertical scroll stays with the page.
    QWheelEvent down(at, target->mapToGlobal(at), QPoint(0, -40), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p->tabHost()->currentPage(), &down);
    settle();
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), b.id);

    EXPECT_DOUBLE_EQ(EditorPage::speedCardTop(0), 60.75);
    EXPECT_DOUBLE_EQ(EditorPage::speedCardTop(1), 60.75);
    EXPECT_DOUBLE_EQ(EditorPage::speedCardTop(3), 90.75);
}

TEST_F(EditorPageTest, ATabsTooltipNamesItsVolumeAndFollowsItsRename)
{
    const Volume volume = *await(VolumeHelper::insert(QStringLiteral("卷一"), book.id, true));
    Article a = addChapter(QStringLiteral("甲"), QStringLiteral("一"));
    ASSERT_TRUE(await(ArticleHelper::moveToVolume(a, volume.id)));
    a = *await(ArticleHelper::queryById(a.id));
    const Article b = addChapter(QStringLiteral("乙"), QStringLiteral("二"));
    EditorPage *p = start(a);
    ASSERT_TRUE(p);
    logic->workspace().openTabPage(b, false);
    settle();
    auto tooltips = [p] {
        QStringList texts;
        for (QWidget *item : p->tabBar()->tabItems())
            texts << item->findChild<QvTooltip *>()->text();
        return texts;
    };
    QTRY_COMPARE(tooltips(), (QStringList{QStringLiteral("卷一 / 甲"), QStringLiteral("乙")}));
    // The catalog holds every chapter (they were added without events).
    await(logic->refreshCatalogNodes());
    ASSERT_TRUE(logic->getNode(b.id).has_value());
    settle();

    // The catalog's rows stay as they are; only the volume's own row changes.
    ASSERT_TRUE(await(VolumeHelper::rename(volume.id, QStringLiteral("卷一改"))));
    QTRY_COMPARE(tooltips(), (QStringList{QStringLiteral("卷一改 / 甲"), QStringLiteral("乙")}));
}

TEST_F(EditorPageTest, ScreensInLightAndDark)
{
    const Article a =
        addChapter(QStringLiteral("第一章 雨夜"),
                   QStringLiteral("\u3000\u3000雨下了一整夜，街上没有一个人。\n"
                                  "\u3000\u3000他把灯关了，坐在窗前，听见远处的钟敲了三下。"));
    const Article b =
        addChapter(QStringLiteral("第二章 天明"), QStringLiteral("\u3000\u3000天亮了。"));
    const Article c = addChapter(QStringLiteral("第三章"), QStringLiteral("\u3000\u3000出门。"));
    for (bool dark : {false, true}) {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        for (bool sync : {false, true}) {
            SettingUtils::showEditorSyncButton().setValue(sync);
            // The typing-speed card floats over the text in the shots with the sync button.
            Settings::editorSpeed().isShow.setValue(sync);
            EditorPage *p = start(a);
            ASSERT_TRUE(p);
            const QString suffix = QString::fromLatin1(dark ? "_dark" : "_light") +
                                   QString::fromLatin1(sync ? "_sync" : "");
            settle();
            EXPECT_TRUE(window->grab().save(galleryDir() + QStringLiteral("/one_tab") + suffix +
                                            QStringLiteral(".png")));
            logic->workspace().openTabPage(b, false);
            logic->workspace().openTabPage(c, false);
            settle();
            EXPECT_TRUE(p->tabBar()->isVisible());
            EXPECT_TRUE(window->grab().save(galleryDir() + QStringLiteral("/three_tabs") + suffix +
                                            QStringLiteral(".png")));
            tap(p->titleBar()->backButton());
        }
    }
}
