// The aids' panels and the quick-input bar offscreen, with real clicks; each also rendered to
// <build>/gallery in the light and the dark palette to be looked at.
#include "aids_fixture.h"

// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/quick_words_setting.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/editor/modules/history/editor_history_desktop.h"
#include "features/editor/modules/history/history_item.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/history/history_page_logic.h"
#include "features/editor/modules/history/history_recovery_dialog.h"
#include "features/editor/modules/quick_copy/editor_copy_dialog.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_page.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_utils.h"
#include "features/editor/modules/speed/editor_speed_card_desktop.h"
#include "features/editor/modules/speed/editor_speed_dialog_desktop.h"
#include "features/editor/modules/speed/speed_card.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/editor/modules/words_setting/words_setting_dialog.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_right_area.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_tooltip.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

class AidsPanelsTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        book = *await(BookHelper::insert(QStringLiteral("书"), QStringLiteral("作者"),
                                         QStringLiteral("新作品"), QString(), false, false,
                                         QString()));
        bookLogic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
        openWindow(900, 640);
    }

    void TearDown() override
    {
        bookLogic->workspace().curTagLogic.set(nullptr);
        tabs.clear();
        ControllerRegistry::clear();
        SpeedUtils::stopSpeedService();
        AidsFixture::TearDown();
    }

    Article addChapter(const QString &name, const QString &text)
    {
        Article article =
            *await(ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, {}, false));
        (void)await(ArticleHelper::updateText(article.id, text));
        return *await(ArticleHelper::queryById(article.id));
    }

    TagLogic *openTab(const Article &article)
    {
        tabs.push_back(std::make_unique<TagLogic>(article));
        bookLogic->workspace().curTagLogic.set(tabs.back().get());
        return tabs.back().get();
    }

    // A panel as the right area holds it: 240 wide on the bar colour.
    QWidget *host(QWidget *panel, int height = 560)
    {
        auto *frame = new QWidget(window->navigator());
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, QvThemeUtils::getColors(nullptr).cardFF);
        frame->setPalette(palette);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        frame->setGeometry(0, 0, 240, height);
        frames << frame;
        frame->show();
        frame->raise();
        TestUtils::drainEvents();
        return frame;
    }

    void setDark(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        // The hosts stand for the right area, whose colour follows the palette.
        for (QWidget *frame : std::as_const(frames)) {
            if (!frame)
                continue;
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window, QvThemeUtils::getColors(nullptr).cardFF);
            frame->setPalette(palette);
        }
        TestUtils::drainEvents();
    }

    Book book;
    BookLogic *bookLogic = nullptr;
    std::vector<std::unique_ptr<TagLogic>> tabs;
    QList<QPointer<QWidget>> frames;
};

TEST_F(AidsPanelsTest, TheSymbolRowHoldsTheThirtyThreeMarksInOrder)
{
    const QStringList &symbols = QuickInputBarUtils::symbols();
    ASSERT_EQ(symbols.size(), 33);
    EXPECT_EQ(
        symbols.join(QLatin1Char(' ')),
        QString::fromUtf8("， 。 ？ ！ ： “ ” 、 ； …… —— ～ （ ） 《 》 ‘ ’ @ # ¥ $ % & * ｛ ｝ "
                          "【 】 ［ ］ 「 」"));
    EXPECT_EQ(symbols[5], QString(QChar(0x201C)));
    EXPECT_EQ(symbols[9], QString(2, QChar(0x2026)));
    EXPECT_EQ(symbols[10], QString(2, QChar(0x2014)));
    EXPECT_EQ(symbols[11], QString(QChar(0xFF5E)));
    EXPECT_EQ(symbols[20], QString(QChar(0x00A5)));
    EXPECT_EQ(symbols[29], QString(QChar(0xFF3B)));
}

TEST_F(AidsPanelsTest, TheBarShowsOnlyWithTheSettingAndAKeyboardOfAtLeast44)
{
    struct Case
    {
        bool setting;
        double height;
        bool shown;
    };
    const Case cases[] = {{true, 0, false}, {true, 43, false}, {true, 43.9, false},
                          {true, 44, true}, {true, 300, true}, {false, 300, false}};
    auto *bar = new QuickInputBar(&bookLogic->workspace(), window->navigator());
    bar->setGeometry(0, 500, 900, 44);
    for (const Case &c : cases) {
        SettingUtils::isShowQuickInputBar().setValue(c.setting);
        KeyboardUtils::height().set(c.height);
        EXPECT_EQ(QuickInputBar::shouldShow(c.setting, c.height), c.shown) << c.height;
        EXPECT_EQ(bar->isVisibleTo(window->navigator()), c.shown) << c.height;
    }
}

TEST_F(AidsPanelsTest, ATapTypesIntoTheCurrentTabOrSaysThereIsNone)
{
    KeyboardUtils::height().set(300);
    KeyboardUtils::state().set(KeyboardState::showSoftKeyboard);
    auto *bar = new QuickInputBar(&bookLogic->workspace(), window->navigator());
    bar->setGeometry(0, 400, 900, 44);
    bar->show();
    TestUtils::drainEvents();
    const QList<QvText *> symbols = bar->buttons(false);
    ASSERT_EQ(symbols.size(), 33);
    QTest::mouseClick(symbols[0], Qt::LeftButton);
    EXPECT_EQ(toasts, strs({"未打开文章"}));

    const Article chapter = addChapter(QString::fromUtf8("第一章"), QString::fromUtf8("正文"));
    TagLogic *tab = openTab(chapter);
    auto *body = new QvTextField(tab->textController(), window->navigator());
    body->setFocusNode(tab->textFocusNode());
    body->setGeometry(0, 0, 900, 300);
    body->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    body->setFocus();
    TestUtils::drainEvents();
    ASSERT_TRUE(tab->textFocusNode()->hasFocus());
    tab->textController()->setSelection(QvTextSelection::collapsed(2));
    QTest::mouseClick(symbols[1], Qt::LeftButton);
    EXPECT_EQ(tab->textController()->text(), QString::fromUtf8("正文。"));

    // The phrase row: the hint while the book has none, then the phrases.
    QTest::mouseClick(bar->switchButton(), Qt::LeftButton);
    EXPECT_TRUE(bookLogic->workspace().isShowQuickWords.get());
    EXPECT_TRUE(bar->phraseRow()->isVisibleTo(bar));
    EXPECT_FALSE(bar->symbolRow()->isVisibleTo(bar));
    ASSERT_NE(bar->hint(), nullptr);
    EXPECT_EQ(bar->hint()->text(), QString::fromUtf8("请点击右侧‘设置按钮’管理短语"));
    QTest::mouseClick(bar->hint(), Qt::LeftButton);
    EXPECT_EQ(tab->textController()->text(), QString::fromUtf8("正文。"));
    bookLogic->workspace().quickWords().add(QString::fromUtf8("他笑了笑"));
    TestUtils::drainEvents();
    ASSERT_EQ(bar->buttons(true).size(), 1);
    QTest::mouseClick(bar->buttons(true)[0], Qt::LeftButton);
    EXPECT_EQ(tab->textController()->text(), QString::fromUtf8("正文。他笑了笑"));
    await(ChapterDocumentService::instance().flush());

    setDark(false);
    save(bar, QStringLiteral("aids_quick_input_bar_light"));
    QTest::mouseClick(bar->switchButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    save(bar, QStringLiteral("aids_quick_input_bar_symbols_light"));
    setDark(true);
    save(bar, QStringLiteral("aids_quick_input_bar_symbols_dark"));
}

// At a phone's width the marks do not fit: the row scrolls and each mark keeps its one-line
// width, "……" and "——" included (squeezed, they broke onto two lines inside the 44-high bar).
TEST_F(AidsPanelsTest, AtAPhoneWidthTheRowsScrollAndEachButtonKeepsItsWidth)
{
    KeyboardUtils::height().set(300);
    KeyboardUtils::state().set(KeyboardState::showSoftKeyboard);
    bookLogic->workspace().quickWords().add(QString::fromUtf8("他笑了笑"));
    bookLogic->workspace().quickWords().add(QString::fromUtf8("不知过了多久"));
    bookLogic->workspace().quickWords().add(QString::fromUtf8("与此同时"));
    auto *bar = new QuickInputBar(&bookLogic->workspace(), window->navigator());
    bar->setGeometry(0, 400, 280, 44);
    bar->show();
    TestUtils::drainEvents();

    auto checkRow = [](QScrollArea *row, const QList<QvText *> &buttons, const char *what) {
        ASSERT_FALSE(buttons.isEmpty()) << what;
        EXPECT_GT(row->widget()->width(), row->viewport()->width()) << what;
        EXPECT_GT(row->horizontalScrollBar()->maximum(), 0) << what;
        for (QvText *button : buttons) {
            const std::string text = button->text().toStdString();
            EXPECT_EQ(button->width(), button->sizeHint().width()) << what << " " << text;
            EXPECT_GT(button->width(), 20) << what << " " << text;
            // One line: as high as a one-character button, inside the bar.
            EXPECT_EQ(button->height(), buttons.first()->height()) << what << " " << text;
            EXPECT_LE(button->height(), QuickInputBar::kHeight) << what << " " << text;
        }
        // Scrolled to its end, the last button lies inside the visible part of the row.
        row->horizontalScrollBar()->setValue(row->horizontalScrollBar()->maximum());
        TestUtils::drainEvents();
        const QRect last(buttons.last()->mapTo(row->viewport(), QPoint(0, 0)),
                         buttons.last()->size());
        EXPECT_TRUE(row->viewport()->rect().contains(last)) << what;
        row->horizontalScrollBar()->setValue(0);
    };
    const QList<QvText *> symbols = bar->buttons(false);
    ASSERT_EQ(symbols.size(), 33);
    checkRow(bar->symbolRow(), symbols, "symbols");
    EXPECT_EQ(symbols[9]->text(), QString(2, QChar(0x2026)));
    setDark(false);
    save(bar, QStringLiteral("aids_quick_input_bar_phone_light"));
    setDark(true);
    save(bar, QStringLiteral("aids_quick_input_bar_phone_dark"));

    // Phrases wide enough to need the room of three bars' widths.
    for (int i = 0; i < 6; ++i)
        bookLogic->workspace().quickWords().add(QString::fromUtf8("第%1句很长的短语").arg(i));
    bookLogic->workspace().isShowQuickWords.set(true);
    TestUtils::drainEvents();
    checkRow(bar->phraseRow(), bar->buttons(true), "phrases");
    save(bar, QStringLiteral("aids_quick_input_bar_phone_phrases_dark"));
}

TEST_F(AidsPanelsTest, TheSettingsPageSwitchesAndItsPhrases)
{
    bookLogic->workspace().quickWords().add(QString::fromUtf8("他愣了一下"));
    bookLogic->workspace().quickWords().add(QString::fromUtf8("夜色深沉"));
    bookLogic->workspace().quickWords().add(QStringLiteral("<i>plain</i>"));
    QuickInputBarPage::start();
    TestUtils::drainEvents();
    auto *page = window->findChild<QuickInputBarPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->panel(), nullptr);
    EXPECT_TRUE(page->showSwitch()->value());
    QTest::mouseClick(page->showSwitch(), Qt::LeftButton);
    EXPECT_FALSE(SettingUtils::isShowQuickInputBar().getValue());
    QTest::mouseClick(page->twinSwitch(), Qt::LeftButton);
    EXPECT_TRUE(SettingUtils::isTwinSymbol().getValue());
    QTest::mouseClick(page->showSwitch(), Qt::LeftButton);
    setDark(false);
    save(window.get(), QStringLiteral("aids_quick_input_page_light"));
    setDark(true);
    save(window.get(), QStringLiteral("aids_quick_input_page_dark"));
}

TEST_F(AidsPanelsTest, TheSpeedPanelFollowsTheRunAndTheUnit)
{
    auto *panel = new EditorSpeedCardDesktop;
    QWidget *frame = host(panel);
    EXPECT_EQ(panel->stateText()->text(), QString::fromUtf8("未开始"));
    ASSERT_EQ(panel->cards().size(), 4);
    EXPECT_EQ(panel->cards()[0]->labelText()->text(), QString::fromUtf8("本次字数"));
    EXPECT_EQ(panel->cards()[1]->labelText()->text(), QString::fromUtf8("码字速度"));
    EXPECT_EQ(panel->cards()[2]->labelText()->text(), QString::fromUtf8("码字时长"));
    EXPECT_EQ(panel->cards()[3]->labelText()->text(), QString::fromUtf8("空闲时长"));
    EXPECT_EQ(panel->cards()[2]->valueText()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(
        QvTooltip::of(panel->helpIcon())->text(),
        QString::fromUtf8("码字时速说明：\n- 正文输入时开始计速\n- 停止输入30秒后记录空闲时长\n- "
                          "停止输入20分钟后暂停计速\n- 不计算作品相关数据"));
    setDark(false);
    save(frame, QStringLiteral("aids_speed_panel_ready_light"));

    await(SpeedUtils::tryStartSpeedService());
    await(StatHelper::recordToday(1180, 1234, 0, 0));
    for (int i = 0; i < 95; ++i)
        await(SpeedUtils::tick());
    EXPECT_EQ(panel->stateText()->text(), QString::fromUtf8("空闲中"));
    EXPECT_EQ(panel->cards()[0]->valueText()->text(), QStringLiteral("1234"));
    EXPECT_EQ(panel->cards()[1]->valueText()->text(), QStringLiteral("148080"));
    EXPECT_EQ(panel->cards()[1]->unitText()->text(), QString::fromUtf8(" 字/时"));
    EXPECT_EQ(panel->cards()[2]->valueText()->text(), QStringLiteral("00:00:30"));
    EXPECT_EQ(panel->cards()[3]->valueText()->text(), QStringLiteral("00:01:05"));
    save(frame, QStringLiteral("aids_speed_panel_running_light"));
    setDark(true);
    save(frame, QStringLiteral("aids_speed_panel_running_dark"));
    setDark(false);

    QTest::mouseClick(panel->settingButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    auto *dialog = window->findChild<EditorSpeedDialogDesktop *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->hourBox()->isChecked());
    QTest::mouseClick(dialog->minuteChoice(), Qt::LeftButton);
    EXPECT_FALSE(Settings::editorSpeed().isHourUnit.getValue());
    EXPECT_TRUE(dialog->minuteBox()->isChecked());
    EXPECT_FALSE(dialog->hourBox()->isChecked());
    QTest::mouseClick(dialog->minuteChoice(), Qt::LeftButton); // ticked already: stays
    EXPECT_FALSE(Settings::editorSpeed().isHourUnit.getValue());
    save(window.get(), QStringLiteral("aids_speed_unit_dialog_light"));
    setDark(true);
    save(window.get(), QStringLiteral("aids_speed_unit_dialog_dark"));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<EditorSpeedDialogDesktop *>() == nullptr; }, 5000));
    EXPECT_EQ(panel->cards()[1]->valueText()->text(), QStringLiteral("2468"));
    EXPECT_EQ(panel->cards()[1]->unitText()->text(), QString::fromUtf8(" 字/分"));

    for (int i = 0; i < 1110; ++i)
        await(SpeedUtils::tick());
    EXPECT_EQ(panel->stateText()->text(), QString::fromUtf8("暂停中"));
    setDark(false);
    save(frame, QStringLiteral("aids_speed_panel_paused_light"));
    setDark(true);
    save(frame, QStringLiteral("aids_speed_panel_paused_dark"));

    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    save(window.get(), QStringLiteral("aids_speed_reset_dialog_dark"));
}

TEST_F(AidsPanelsTest, TheHistoryPanelFollowsTheCurrentTab)
{
    EditorHistoryDesktop *panel = nullptr;
    QWidget *frame = host(panel = new EditorHistoryDesktop(&bookLogic->workspace()));
    EXPECT_EQ(panel->page(), nullptr);
    QString longText;
    while (longText.size() < 200000)
        longText +=
            QString::fromUtf8("　　夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来。\n");
    const Article first = addChapter(QString::fromUtf8("第一章"), longText);
    const Article second = addChapter(QString::fromUtf8("第二章"), QString::fromUtf8("短"));
    db([&](DbConnection &c) {
        for (int i = 0; i < 50; ++i) {
            DbStatement s = c.prepare("INSERT INTO tb_history (id, sync, createTime, updateTime, "
                                      "articleId, wordsNumText, wordsNumAll, text) VALUES (?, "
                                      "'add', ?, ?, ?, ?, ?, ?)");
            const qint64 at = localMs(2026, 3, 10, 12) - (50 - i) * 240000;
            s.bindAll(QStringLiteral("h%1").arg(i), at, at, first.id, qint64(9000 + i * 31),
                      qint64(10500 + i * 37), longText.left(190000 + i));
            s.exec();
        }
    });
    openTab(first);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->page() && panel->page()->items().size() == 50; }, 5000));
    EXPECT_EQ(panel->page()->items().first()->titleText()->text(), QString::fromUtf8("版本50"));
    setDark(false);
    save(frame, QStringLiteral("aids_history_panel_light"));
    setDark(true);
    save(frame, QStringLiteral("aids_history_panel_dark"));

    QTest::mouseClick(panel->page()->items()[1], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<HistoryRecoveryDialog *>() != nullptr; }, 5000));
    save(window.get(), QStringLiteral("aids_history_restore_dialog_dark"));
    setDark(false);
    save(window.get(), QStringLiteral("aids_history_restore_dialog_light"));
    window->findChild<HistoryRecoveryDialog *>()->closeDialog();
    TestUtils::drainEvents();

    openTab(second);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel->page() && panel->page()->logic()->articleId() == second.id; }, 5000));
    bookLogic->workspace().curTagLogic.set(nullptr);
    TestUtils::drainEvents();
    EXPECT_EQ(panel->page(), nullptr);

    // The help icon shows the explanation every time.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(panel->helpIcon(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->findChild<QvMessageDialog *>() != nullptr; }, 5000));
        window->findChild<QvMessageDialog *>()->closeDialog();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->findChild<QvMessageDialog *>() == nullptr; }, 5000));
    }
    EXPECT_TRUE(EditorRightArea::isRegistered(EditorRightAreaType::history));
    EXPECT_TRUE(EditorRightArea::isRegistered(EditorRightAreaType::speed));
}

TEST_F(AidsPanelsTest, TheWordSheetAndTheCopyDialogInBothPalettes)
{
    Article article;
    article.name = QString::fromUtf8("第三章 归途");
    article.text = QString::fromUtf8("正文");
    article.wordsNumText = 1200;
    article.wordsNumAll = 1350;
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        auto *sheet = new WordsSettingDialog(article);
        unawaited(sheet->show());
        QTest::qWait(400);
        save(window.get(), QStringLiteral("aids_words_sheet") + suffix);
        sheet->closeSheet();
        QTest::qWait(300);
        auto *copy = new EditorCopyDialog(article);
        unawaited(copy->show());
        TestUtils::drainEvents();
        save(window.get(), QStringLiteral("aids_copy_dialog") + suffix);
        copy->closeDialog();
        TestUtils::drainEvents();
    }
}

} // namespace
