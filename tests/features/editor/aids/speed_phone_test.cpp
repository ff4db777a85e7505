// The phone-layout typing-speed card and its sheet, constructed offscreen (the desktop window
// never shows them), with real clicks and a real long press.
#include "aids_fixture.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "features/editor/modules/speed/editor_speed_card.h"
#include "features/editor/modules/speed/editor_speed_dialog.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"

#include <QTest>

namespace {

class SpeedPhoneTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        openWindow(420, 760);
    }

    void TearDown() override
    {
        SpeedUtils::stopSpeedService();
        AidsFixture::TearDown();
    }

    // The card floating on the window, as the phone page places it.
    EditorSpeedCard *placeCard()
    {
        auto *card = new EditorSpeedCard(window->navigator());
        card->move(20, 80);
        card->show();
        card->raise();
        TestUtils::drainEvents();
        return card;
    }

    // A run with 1234 words typed, 30 s of writing and 65 s of idle time.
    void runNinetyFiveSeconds()
    {
        await(SpeedUtils::tryStartSpeedService());
        await(StatHelper::recordToday(1180, 1234, 0, 0));
        for (int i = 0; i < 95; ++i)
            await(SpeedUtils::tick());
        TestUtils::drainEvents();
    }

    EditorSpeedDialog *openSheet()
    {
        EditorSpeedCard::openSheet();
        TestUtils::drainEvents();
        return window->findChild<EditorSpeedDialog *>();
    }

    void setDark(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        TestUtils::drainEvents();
    }
};

TEST_F(SpeedPhoneTest, TheCardShowsTheRunInBothFormsAndATapSwitchesThem)
{
    EditorSpeedCard *card = placeCard();
    ASSERT_TRUE(Settings::editorSpeed().isSimpleMode.getValue());
    EXPECT_TRUE(card->simpleForm()->isVisible());
    EXPECT_FALSE(card->fullForm()->isVisible());
    EXPECT_EQ(card->simpleState()->text(), QString::fromUtf8("未开始"));
    EXPECT_EQ(card->simpleSpeed()->text(), QStringLiteral(" 0 "));
    EXPECT_EQ(card->simpleUnit()->text(), QString::fromUtf8("字/时"));

    runNinetyFiveSeconds();
    EXPECT_EQ(card->simpleState()->text(), QString::fromUtf8("空闲中"));
    EXPECT_EQ(card->simpleSpeed()->text(), QStringLiteral(" 148080 "));
    setDark(false);
    save(card, QStringLiteral("aids_speed_card_simple_light"));

    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_FALSE(Settings::editorSpeed().isSimpleMode.getValue());
    EXPECT_FALSE(card->simpleForm()->isVisible());
    EXPECT_TRUE(card->fullForm()->isVisible());
    // 135 x 0.95, rounded, at the least; a six-digit speed widens it.
    EXPECT_GE(card->fullForm()->width(), 128);
    EXPECT_EQ(card->fullState()->text(), QString::fromUtf8("空闲中"));
    QStringList values, units;
    for (QvText *text : card->fullValues())
        values << text->text();
    for (QvText *text : card->fullUnits())
        units << text->text();
    EXPECT_EQ(values, QStringList({QStringLiteral("1234"), QStringLiteral("148080"),
                                   QStringLiteral("00:00:30"), QStringLiteral("00:01:05")}));
    EXPECT_EQ(units.mid(0, 2), strs({"字", "字/时"}));
    save(card, QStringLiteral("aids_speed_card_full_light"));

    Settings::editorSpeed().isHourUnit.setValue(false);
    TestUtils::drainEvents();
    EXPECT_EQ(card->fullValues()[1]->text(), QStringLiteral("2468"));
    EXPECT_EQ(card->fullUnits()[1]->text(), QString::fromUtf8("字/分"));
    setDark(true);
    save(card, QStringLiteral("aids_speed_card_full_dark"));

    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_TRUE(Settings::editorSpeed().isSimpleMode.getValue());
    EXPECT_TRUE(card->simpleForm()->isVisible());
    EXPECT_EQ(card->simpleSpeed()->text(), QStringLiteral(" 2468 "));
    EXPECT_EQ(card->simpleUnit()->text(), QString::fromUtf8("字/分"));
    save(card, QStringLiteral("aids_speed_card_simple_dark"));
    EXPECT_EQ(window->findChild<EditorSpeedDialog *>(), nullptr);
}

TEST_F(SpeedPhoneTest, ALongPressOrTheStateLineOpensTheSheetWithoutSwitchingTheForm)
{
    EditorSpeedCard *card = placeCard();
    QTest::mousePress(card, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<EditorSpeedDialog *>() != nullptr; }, 5000));
    QTest::mouseRelease(card, Qt::LeftButton);
    EXPECT_TRUE(Settings::editorSpeed().isSimpleMode.getValue());
    EditorSpeedDialog *sheet = window->findChild<EditorSpeedDialog *>();
    ASSERT_NE(sheet->sheetRoute(), nullptr);
    (void)sheet->sheetRoute()->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<EditorSpeedDialog *>() == nullptr; }, 5000));

    Settings::editorSpeed().isSimpleMode.setValue(false);
    TestUtils::drainEvents();
    QTest::mouseClick(card->stateLine(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_NE(window->findChild<EditorSpeedDialog *>(), nullptr);
    EXPECT_FALSE(Settings::editorSpeed().isSimpleMode.getValue());
}

TEST_F(SpeedPhoneTest, TheSheetShowsItsRowsOnlyWhileTheCardIsShown)
{
    EditorSpeedDialog *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getTitle(), QString::fromUtf8("码字时速"));
    ASSERT_NE(sheet->helpIcon(), nullptr);
    EXPECT_FALSE(sheet->showSwitch()->value());
    for (QWidget *row : sheet->cardRows())
        EXPECT_FALSE(row->isVisible());
    setDark(false);
    save(sheet, QStringLiteral("aids_speed_sheet_hidden_light"));

    QTest::mouseClick(sheet->showSwitch(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_TRUE(Settings::editorSpeed().isShow.getValue());
    EXPECT_TRUE(sheet->showSwitch()->value());
    for (QWidget *row : sheet->cardRows())
        EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(sheet->simpleSwitch()->value());

    QTest::mouseClick(sheet->simpleSwitch(), Qt::LeftButton);
    EXPECT_FALSE(Settings::editorSpeed().isSimpleMode.getValue());
    EXPECT_FALSE(sheet->simpleSwitch()->value());

    QWidget *unit = sheet->unitChoice();
    const QPoint perMinute(unit->width() * 3 / 4, unit->height() / 2);
    const QPoint perHour(unit->width() / 4, unit->height() / 2);
    QTest::mouseClick(unit, Qt::LeftButton, {}, perMinute);
    EXPECT_FALSE(Settings::editorSpeed().isHourUnit.getValue());
    QTest::mouseClick(unit, Qt::LeftButton, {}, perMinute); // chosen already: stays
    EXPECT_FALSE(Settings::editorSpeed().isHourUnit.getValue());
    QTest::mouseClick(unit, Qt::LeftButton, {}, perHour);
    EXPECT_TRUE(Settings::editorSpeed().isHourUnit.getValue());
    setDark(true);
    save(sheet, QStringLiteral("aids_speed_sheet_shown_dark"));

    QTest::mouseClick(sheet->helpIcon(), Qt::LeftButton);
    TestUtils::drainEvents();
    auto *help = window->findChild<QvMessageDialog *>();
    ASSERT_NE(help, nullptr);
    bool titled = false;
    for (QvText *text : help->findChildren<QvText *>())
        titled = titled || text->text() == QString::fromUtf8("码字时速说明");
    EXPECT_TRUE(titled);
}

TEST_F(SpeedPhoneTest, TheResetRowClosesTheSheetThenAsks)
{
    runNinetyFiveSeconds();
    Settings::editorSpeed().isShow.setValue(true);
    EditorSpeedDialog *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->resetRow(), Qt::LeftButton);
    TestUtils::drainEvents();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<EditorSpeedDialog *>() == nullptr; }, 5000));
    auto *confirm = window->findChild<QvConfirmDialog *>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(SpeedUtils::isRunning());
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_FALSE(SpeedUtils::isRunning());
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 0);
    EXPECT_EQ(toasts, strs({"已重置本次计速"}));
}

} // namespace
