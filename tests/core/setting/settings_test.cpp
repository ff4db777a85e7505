#include "core/extensions/theme_ext.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/paragraph_line.h"
#include "core/setting/quick_words_setting.h"
#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_editor_border_color.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/screen_utils.h"
#include "kv_test_support.h"

#include <QObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { initStore(); }
};

} // namespace

// Touches every setting object of the catalogue on a store that holds nothing but the
// migration guard, and checks the values the writer sees before changing anything.
TEST_F(SettingsTest, AFreshStoreShowsEveryDefaultAndWritesNothing)
{
    ASSERT_EQ(KvStore::allKeys(), QStringList{u"has_prefs_migrated"_s});

    // Application, start-up, window, configuration.
    EXPECT_FALSE(SettingUtils::isAgreeAgreement().getValue());
    EXPECT_EQ(SettingUtils::themeMode().getValue(), ThemeMode::system);
    EXPECT_EQ(SettingUtils::exitAppMode().getValue(), ExitAppMode::syncSuccessExit);
    EXPECT_EQ(SettingUtils::lockPassword().getValue(), QString());
    EXPECT_EQ(SettingUtils::lockApplyCloseTime().getValue(), -1);
    EXPECT_EQ(SettingUtils::orientationMode().getValue(), u"portrait"_s);
    EXPECT_EQ(SettingUtils::serviceHost().getValue(), u"https://api.quorvel.com"_s);
    EXPECT_EQ(SettingUtils::webSiteHost().getValue(), u"https://www.quorvel.com"_s);
    EXPECT_EQ(SettingUtils::sntpServerHost().getValue(), u"ntp.aliyun.com"_s);
    EXPECT_EQ(SettingUtils::timeSearchHost().getValue(), u"https://www.baidu.com"_s);
    EXPECT_EQ(SettingUtils::officialAccountName().getValue(), u"墨屿写作"_s);
    EXPECT_EQ(SettingUtils::supportEmail().getValue(), u"support@quorvel.com"_s);
    EXPECT_EQ(Settings::textScaler().getScale(), 1.0);
    EXPECT_TRUE(Settings::privacy().isEnabled());

    // Shelf, catalog, counting.
    EXPECT_EQ(SettingUtils::shelfMode().getValue(), u"grid"_s);
    EXPECT_TRUE(SettingUtils::isShowShadow().getValue());
    EXPECT_TRUE(SettingUtils::isFlagFollowTheme().getValue());
    EXPECT_TRUE(SettingUtils::isShowFlag().getValue());
    EXPECT_EQ(SettingUtils::loginTipCloseTime().getValue(), 0);
    EXPECT_FALSE(SettingUtils::isCatalogReverse().getValue());
    EXPECT_FALSE(SettingUtils::isOnlyTextMode().getValue());

    // Editor text and layout.
    EXPECT_EQ(SettingUtils::editorFontSize().getValue(), 16.0);
    EXPECT_EQ(SettingUtils::defEditorFontSize(), 16.0);
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), QString());
    EXPECT_EQ(SettingUtils::qvFontWeight().getValue(), QvFontWeight::normal);
    EXPECT_EQ(SettingUtils::editorFontColor().getValue(), 0xFF1A1A1C);
    EXPECT_EQ(SettingUtils::editorFontColorDark().getValue(), 0xFFBBBBBB);
    EXPECT_FALSE(SettingUtils::editorFontUnderline().getValue());
    EXPECT_FALSE(SettingUtils::editorFontItalic().getValue());
    EXPECT_EQ(SettingUtils::editorLayoutRowSpacing().key(), u"editorLayoutLineSpacing"_s);
    EXPECT_EQ(SettingUtils::editorLayoutRowSpacing().getValue(), 18);
    EXPECT_EQ(SettingUtils::editorLayoutFontSpacing().getValue(), 8);
    EXPECT_EQ(SettingUtils::defEditorLayoutFontSpacing(), 8);
    EXPECT_EQ(SettingEditorLayoutHorizontalPadding::getValue(), 4);
    EXPECT_EQ(SettingEditorLayoutBottomSafeDistance::setting().getValue(), 0.25);
    EXPECT_EQ(SettingUtils::editorLayoutTitleAlign().getValue(), LayoutTitleAlign::center);
    EXPECT_TRUE(SettingUtils::editorLayoutTransparentTitleBar().getValue());
    EXPECT_TRUE(SettingUtils::editorLayoutBottomInfoBar().getValue());
    EXPECT_EQ(SettingEditorTitleBarType::getValue(), EditorTitleBarType::labelAndIcon);
    EXPECT_EQ(SettingUtils::editorPortraitBg().getValue(), u"4294967295"_s);
    EXPECT_EQ(SettingUtils::editorLandscapeBg().getValue(), QString::number(0xFFF5F6F9u));
    EXPECT_EQ(SettingUtils::editorPortraitBgDark().getValue(), u"4279900700"_s);
    EXPECT_EQ(SettingUtils::editorLandscapeBgDark().getValue(), u"4279900700"_s);
    EXPECT_EQ(SettingUtils::editorBgEffects().getValue(), u"原图"_s);
    EXPECT_EQ(SettingEditorBarColor::setting().getValue(), 0xFFFFFFFF);
    EXPECT_EQ(SettingEditorBarColor::darkSetting().getValue(), 0x99333333);
    EXPECT_EQ(SettingEditorBorderColor::setting().getValue(), 0x05000000);
    EXPECT_EQ(SettingEditorBorderColor::darkSetting().getValue(), 0x05000000);
    EXPECT_EQ(SettingEditorBar::getLeftAreaWidth(), 210.0);
    EXPECT_EQ(SettingEditorBar::getRightAreaWidth(), 210.0);
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::hide);
    EXPECT_EQ(Settings::editorBottomBar().getAlign(), EditorBottomBarAlign::right);
    EXPECT_TRUE(Settings::editorBottomBar().isShowBookWordsCount());
    EXPECT_TRUE(Settings::editorBottomBar().isShowArticleWordsCount());
    EXPECT_TRUE(Settings::editorBottomBar().isShowSelectedWordsCount());
    EXPECT_FALSE(Settings::quickScroll().isEnabled());
    EXPECT_FALSE(Settings::editorTopBottomButtons().isEnabled());
    EXPECT_FALSE(SettingUtils::showEditorSyncButton().getValue());
    EXPECT_FALSE(SettingUtils::openMoveToBottom().getValue());

    // Editor typing and tools.
    EXPECT_TRUE(SettingUtils::isForceFullSpace().getValue());
    EXPECT_FALSE(SettingUtils::isTwinSymbol().getValue());
    EXPECT_TRUE(SettingUtils::isClearExtraSpace().getValue());
    EXPECT_EQ(SettingUtils::paragraphIndent().getValue(), u"two"_s);
    EXPECT_EQ(ParagraphLine::setting().getValue(), ParagraphLineType::one);
    EXPECT_TRUE(SettingUtils::isShowQuickInputBar().getValue());
    EXPECT_FALSE(SettingUtils::editorRowLineShow().getValue());
    EXPECT_TRUE(SettingUtils::editorRowLineCenter().getValue());
    EXPECT_EQ(SettingUtils::editorRowLineOpacity().getValue(), 0.3);
    EXPECT_FALSE(SettingUtils::editorRowLineDash().getValue());
    EXPECT_EQ(SettingUtils::editorRowLineWidth().getValue(), 2);
    EXPECT_FALSE(Settings::editorSpeed().isShow.getValue());
    EXPECT_TRUE(Settings::editorSpeed().isSimpleMode.getValue());
    EXPECT_TRUE(Settings::editorSpeed().isHourUnit.getValue());

    // Reader.
    EXPECT_EQ(SettingUtils::readerStyle().getValue(), ReaderStyle::parchment);
    EXPECT_FALSE(SettingUtils::isReaderDarkMode().getValue());
    EXPECT_EQ(SettingUtils::readerRowSpacing().getValue(), 18);
    EXPECT_EQ(SettingUtils::readerFontSize().getValue(), 17.0);

    EXPECT_TRUE(QuickWordsSetting(u"book1"_s).getValue().isEmpty());

    EXPECT_EQ(KvStore::allKeys(), QStringList{u"has_prefs_migrated"_s});
}

struct EnumParseCase
{
    const char *name;
    QString key;
    QString stored;
    int expected; // the member, as its index in declaration order
    std::function<int()> read;
};

class EnumSettingParseTest : public ::testing::TestWithParam<EnumParseCase>
{
protected:
    void SetUp() override { initStore(); }
};

template <typename E> std::function<int()> readAs(const SettingKey<E> &entry)
{
    return [&entry] {
        return static_cast<int>(Setting<E>(entry).getValue());
    };
}

TEST_P(EnumSettingParseTest, StoredTextNamesTheMemberOrGivesTheDefault)
{
    const EnumParseCase &c = GetParam();
    KvStore::putString(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected);
    // Reading never writes the default back.
    EXPECT_EQ(KvStore::getString(c.key, u"<absent>"_s), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnumSettingParseTest,
    ::testing::Values(
        EnumParseCase{"rightAreaEmptyIsHide", u"editorRightAreaType"_s, u""_s,
                      int(EditorRightAreaType::hide), readAs(SettingKeys::editorRightAreaType)},
        EnumParseCase{"rightAreaTheme", u"editorRightAreaType"_s, u"theme"_s,
                      int(EditorRightAreaType::theme), readAs(SettingKeys::editorRightAreaType)},
        EnumParseCase{"rightAreaJunkIsHide", u"editorRightAreaType"_s, u"sidebar2"_s,
                      int(EditorRightAreaType::hide), readAs(SettingKeys::editorRightAreaType)},
        EnumParseCase{"fontWeightByName", u"qvFontWeight"_s, u"slightlyBold"_s,
                      int(QvFontWeight::slightlyBold), readAs(SettingKeys::qvFontWeight)},
        EnumParseCase{"fontWeightLabelIsNotAName", u"qvFontWeight"_s, u"略粗"_s,
                      int(QvFontWeight::normal), readAs(SettingKeys::qvFontWeight)},
        EnumParseCase{"paragraphLineNot", u"paragraphLine"_s, u"not"_s,
                      int(ParagraphLineType::not_), readAs(SettingKeys::paragraphLine)},
        EnumParseCase{"readerStyleCaseMatters", u"readerStyle"_s, u"White"_s,
                      int(ReaderStyle::parchment), readAs(SettingKeys::readerStyle)},
        EnumParseCase{"exitMode", u"exitAppMode"_s, u"exit"_s, int(ExitAppMode::exit),
                      readAs(SettingKeys::exitAppMode)},
        EnumParseCase{"titleBarLabelIsNotAKey", u"SettingEditorTitleBarType"_s, u"仅图标"_s,
                      int(EditorTitleBarType::labelAndIcon),
                      readAs(SettingKeys::editorTitleBarType)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SetValueWritesTheStoreBeforeTheWatchersHear)
{
    QObject watcher;
    QString storedWhenNotified;
    auto &setting = SettingUtils::editorRightAreaType();
    setting.observable().watch(
        &watcher, [&] { storedWhenNotified = KvStore::getString(setting.key(), u"<absent>"_s); });
    setting.setValue(EditorRightAreaType::font);
    EXPECT_EQ(storedWhenNotified, u"font"_s);
    setting.setValue(EditorRightAreaType::hide);
    EXPECT_EQ(KvStore::getString(setting.key(), u"<absent>"_s), QString());

    QString fontSizeWhenNotified;
    SettingUtils::editorFontSize().observable().watch(&watcher, [&] {
        fontSizeWhenNotified = QString::number(KvStore::getDouble(u"editorFontSize"_s, 0));
    });
    SettingUtils::editorFontSize().setValue(20.5);
    EXPECT_EQ(fontSizeWhenNotified, u"20.5"_s);

    SettingUtils::themeMode().setValue(ThemeMode::dark);
    EXPECT_EQ(KvStore::getString(u"themeMode"_s, {}), u"dark"_s);
    EXPECT_EQ(SettingUtils::themeMode().getValue(), ThemeMode::dark);

    SettingUtils::qvFontWeight().setValue(QvFontWeight::slightlyThin);
    EXPECT_EQ(KvStore::getString(u"qvFontWeight"_s, {}), u"slightlyThin"_s);
}

TEST_F(SettingsTest, AThemeModeTextThatNamesNoModeIsSystem)
{
    KvStore::putString(u"themeMode"_s, u"sepia"_s);
    EXPECT_EQ(SettingUtils::themeMode().getValue(), ThemeMode::system);
}

TEST_F(SettingsTest, TextScaleIsClampedAndTheDefaultLeavesThePlatformScale)
{
    TextScalerSettings &scaler = Settings::textScaler();
    EXPECT_TRUE(scaler.isDefaultScale());
    EXPECT_EQ(scaler.calcAppTextScaler(1.5), 1.5);

    const struct
    {
        double requested, stored;
    } cases[] = {{2.0, 1.3}, {0.5, 0.9}, {1.1, 1.1}, {1.3, 1.3}};
    for (const auto &c : cases) {
        scaler.setScale(c.requested);
        EXPECT_EQ(KvStore::getDouble(u"TextScalerSettings_scale"_s, 0), c.stored) << c.requested;
        EXPECT_EQ(scaler.getScale(), c.stored);
    }
    EXPECT_FALSE(scaler.isDefaultScale());
    EXPECT_DOUBLE_EQ(scaler.calcAppTextScaler(1.5), 1.5 * 1.3);
}

TEST_F(SettingsTest, BarColourFollowsThePaletteShown)
{
    ThemeExt::darkMode().set(true);
    SettingEditorBarColor::setAlpha(0.5);
    EXPECT_FALSE(KvStore::contains(u"SettingEditorBarColor"_s));
    EXPECT_EQ(KvStore::getInt(u"SettingEditorBarColorDark"_s, 0), 0x80333333);
    EXPECT_EQ(SettingEditorBarColor::getValue(), QColor::fromRgba(0x80333333));

    SettingEditorBarColor::setValue(QColor::fromRgba(0x98102030));
    EXPECT_EQ(KvStore::getInt(u"SettingEditorBarColorDark"_s, 0), 0x98102030);
    EXPECT_EQ(SettingEditorBarColor::getAlpha(), 0.59); // alpha 152: opacity 0.596

    SettingEditorBarColor::setValue(QColor::fromRgba(0xFF00FF00), false);
    EXPECT_EQ(KvStore::getInt(u"SettingEditorBarColor"_s, 0), 0xFF00FF00);
    EXPECT_EQ(SettingEditorBarColor::getValue(), QColor::fromRgba(0x98102030));
    ThemeExt::darkMode().set(false);
    EXPECT_EQ(SettingEditorBarColor::getValue(), QColor::fromRgba(0xFF00FF00));
    EXPECT_EQ(SettingEditorBarColor::getAlpha(), 1.0);

    SettingEditorBorderColor::setValue(QColor::fromRgba(0x11223344), true);
    EXPECT_EQ(SettingEditorBorderColor::getValue(), QColor::fromRgba(0x05000000));
    EXPECT_EQ(KvStore::getInt(u"SettingEditorBorderColorDark"_s, 0), 0x11223344);
}

TEST_F(SettingsTest, QuickWordsMoveCountsTheTargetAfterTheRemoval)
{
    QuickWordsSetting words(u"b1"_s);
    words.add(u"a"_s);
    words.add(u"b"_s);
    words.add(u"c"_s);
    words.move(0, 2);
    EXPECT_EQ(words.getValue(), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(KvStore::getString(u"spQuickWords_b1"_s, {}), uR"(["b","c","a"])"_s);

    words.update(1, u"“引号”"_s);
    words.remove(0);
    EXPECT_EQ(QuickWordsSetting(u"b1"_s).getValue(), (QStringList{u"“引号”"_s, u"a"_s}));

    QuickWordsSetting::clear(u"b1"_s);
    EXPECT_FALSE(KvStore::contains(u"spQuickWords_b1"_s));
}

TEST_F(SettingsTest, QuickWordsThatAreNotAListReadAsEmptyAndStayUntilChanged)
{
    KvStore::putString(u"spQuickWords_b2"_s, u"{broken"_s);
    QuickWordsSetting words(u"b2"_s);
    EXPECT_TRUE(words.getValue().isEmpty());
    EXPECT_EQ(KvStore::getString(u"spQuickWords_b2"_s, {}), u"{broken"_s);
}

TEST_F(SettingsTest, EditorMarginsFollowTheWindowSize)
{
    ScreenUtils::screenSize().set(QSizeF(1000, 900));
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::getRealValue(), 195.5);
    SettingEditorTitleBarType::setValue(EditorTitleBarType::onlyIcon);
    // 900 - 40 - 26 - 40: the 40-high bar of the icon-only style.
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::getRealValue(), 0.25 * 794);

    EXPECT_DOUBLE_EQ(SettingEditorLayoutHorizontalPadding::getRightValue(), 20.0);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutHorizontalPadding::getLeftValue(), 24.0);
    SettingEditorLayoutHorizontalPadding::setValue(10);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutHorizontalPadding::getRightValue(), 50.0);
}

TEST_F(SettingsTest, BottomBarTogglesStoreTheNegation)
{
    EditorBottomBarSettings &bar = Settings::editorBottomBar();
    bar.toggleShowSelectedWordsCount();
    EXPECT_FALSE(bar.isShowSelectedWordsCount());
    EXPECT_FALSE(KvStore::getBool(u"EditorBottomBarSettings_showSelectedWordCount"_s, true));
    bar.toggleShowSelectedWordsCount();
    EXPECT_TRUE(KvStore::getBool(u"EditorBottomBarSettings_showSelectedWordCount"_s, false));
    bar.setAlign(EditorBottomBarAlign::hide);
    EXPECT_EQ(KvStore::getString(u"EditorBottomBarSettings_align"_s, {}), u"hide"_s);
}

TEST_F(SettingsTest, DeviceIdIsMadeOnceAndKept)
{
    const QString id = DeviceIdUtils::getDeviceId();
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(KvStore::getString(u"deviceId"_s, {}), id);
    EXPECT_EQ(DeviceIdUtils::getDeviceId(), id);
    DeviceIdUtils::setDeviceId(u"0123456789abcdef0123456789abcdef"_s);
    EXPECT_EQ(DeviceIdUtils::getDeviceId(), u"0123456789abcdef0123456789abcdef"_s);
}
