#pragma once

#include "core/enums/editor_bottom_bar_align.h"
#include "core/enums/editor_right_area_type.h"
#include "core/enums/editor_title_bar_type.h"
#include "core/enums/exit_app_mode.h"
#include "core/enums/layout_title_align.h"
#include "core/enums/paragraph_line_type.h"
#include "core/enums/qv_font_weight.h"
#include "core/enums/reader_style.h"
#include "core/setting/setting_key.h"

#include <QString>

// The colours of the two built-in editor themes that the bar and border colour settings take
// as their defaults: "默认" (light) and "酷黑" (dark; its bar is 0xFF333333 at opacity 0.6).
namespace EditorThemeDefaults {
inline constexpr quint32 defThemeBarColor = 0xFFFFFFFF;
inline constexpr quint32 defThemeBorderColor = 0x05000000;
inline constexpr quint32 defDarkThemeBarColor = (153u << 24) | 0x333333u;
inline constexpr quint32 defDarkThemeBorderColor = 0x05000000;
} // namespace EditorThemeDefaults

// Every key the application keeps in the key-value store, with its type and default: the one
// place a key is written. Setting objects are built from these entries; code that reads a key
// directly through KvStore takes the key and the default from here too.
namespace SettingKeys {

// clang-format off

// Application, start-up and window.
inline const SettingKey<bool>        isAgreeAgreement{QStringLiteral("isAgreeAgreement"), false};
inline const SettingKey<bool>        hasPrefsMigrated{QStringLiteral("has_prefs_migrated"), false};
inline const SettingKey<QString>     themeMode{QStringLiteral("themeMode"), QStringLiteral("system")};
inline const SettingKey<QString>     appTheme{QStringLiteral("appTheme"), QString()};
inline const SettingKey<double>      textScalerScale{QStringLiteral("TextScalerSettings_scale"), 1.0};
inline const SettingKey<ExitAppMode> exitAppMode{QStringLiteral("exitAppMode"), ExitAppMode::syncSuccessExit};
inline const SettingKey<QString>     lockPassword{QStringLiteral("lockPassword"), QString()};
inline const SettingKey<qint64>      lockApplyCloseTime{QStringLiteral("lockApplyCloseTime"), -1};
inline const SettingKey<bool>        privacyPersonalizedAd{QStringLiteral("PrivacySettings_personalizedAd"), true};
inline const SettingKey<double>      spWindowWidth{QStringLiteral("spWindowWidth"), 1050.0};
inline const SettingKey<double>      spWindowHeight{QStringLiteral("spWindowHeight"), 720.0};
inline const SettingKey<bool>        spWindowIsMax{QStringLiteral("spWindowIsMax"), false};
inline const SettingKey<bool>        spWindowIsFull{QStringLiteral("spWindowIsFull"), false};
inline const SettingKey<QString>     orientationMode{QStringLiteral("orientationMode"), QStringLiteral("portrait")};
inline const SettingKey<double>      navHeight{QStringLiteral("navHeight"), 0.0};

// Service configuration.
inline const SettingKey<QString>     serviceHost{QStringLiteral("serviceHost"), QStringLiteral("https://api.quorvel.com")};
inline const SettingKey<QString>     webSiteHost{QStringLiteral("webSiteHost"), QStringLiteral("https://www.quorvel.com")};
inline const SettingKey<QString>     sntpServerHost{QStringLiteral("sntpServerHost"), QStringLiteral("ntp.aliyun.com")};
inline const SettingKey<QString>     timeSearchHost{QStringLiteral("timeSearchHost"), QStringLiteral("https://www.baidu.com")};
inline const SettingKey<QString>     officialAccountName{QStringLiteral("officialAccountName"), QStringLiteral("墨屿写作")};
inline const SettingKey<QString>     supportEmail{QStringLiteral("supportEmail"), QStringLiteral("support@quorvel.com")};
inline const SettingKey<QString>     appFilingNumber{QStringLiteral("appFilingNumber"), QStringLiteral("浙ICP备2024000001号-2A")};
inline const SettingKey<QString>     filingLookupHost{QStringLiteral("filingLookupHost"), QStringLiteral("https://beian.miit.gov.cn")};
inline const SettingKey<QString>     aboutSlogan{QStringLiteral("aboutSlogan"), QStringLiteral("让每一个故事都有归处")};
inline const SettingKey<QString>     aboutClosingLine{QStringLiteral("aboutClosingLine"), QStringLiteral("Copyright © 2026 墨屿写作 All Rights Reserved")};

// Shelf, catalog and counting.
inline const SettingKey<QString>     shelfMode{QStringLiteral("shelfMode"), QStringLiteral("grid")};
inline const SettingKey<bool>        isShowShadow{QStringLiteral("isShowShadow"), true};
inline const SettingKey<bool>        isFlagFollowTheme{QStringLiteral("isFlagFollowTheme"), true};
inline const SettingKey<bool>        isShowFlag{QStringLiteral("isShowFlag"), true};
inline const SettingKey<qint64>      loginTipCloseTime{QStringLiteral("loginTipCloseTime"), 0};
inline const SettingKey<bool>        isCatalogReverse{QStringLiteral("isCatalogReverse"), false};
inline const SettingKey<bool>        isOnlyTextMode{QStringLiteral("isOnlyTextMode"), false};

// Editor text and layout.
inline const SettingKey<double>      editorFontSize{QStringLiteral("editorFontSize"), 16.0};
inline const SettingKey<QString>     editorFontFamily{QStringLiteral("editorFontFamily"), QString()};
inline const SettingKey<QvFontWeight> qvFontWeight{QStringLiteral("qvFontWeight"), QvFontWeight::normal};
inline const SettingKey<qint64>      editorFontColor{QStringLiteral("editorFontColor"), 0xFF1A1A1C};
inline const SettingKey<qint64>      editorFontColorDark{QStringLiteral("editorFontColorDark"), 0xFFBBBBBB};
inline const SettingKey<bool>        editorFontUnderline{QStringLiteral("editorFontUnderline"), false};
inline const SettingKey<bool>        editorFontItalic{QStringLiteral("editorFontItalic"), false};
inline const SettingKey<qint64>      editorLayoutRowSpacing{QStringLiteral("editorLayoutLineSpacing"), 18};
inline const SettingKey<qint64>      editorLayoutFontSpacing{QStringLiteral("editorLayoutFontSpacing"), 8};
inline const SettingKey<qint64>      editorLayoutHorizontalPadding{QStringLiteral("editorLayoutHorizontalPadding"), 4};
inline const SettingKey<double>      editorLayoutBottomSafeDistance{QStringLiteral("settingEditorLayoutBottomSafeDistance"), 0.25};
inline const SettingKey<LayoutTitleAlign> editorLayoutTitleAlign{QStringLiteral("editorLayoutTitleAlign"), LayoutTitleAlign::center};
inline const SettingKey<bool>        editorLayoutTransparentTitleBar{QStringLiteral("editorLayoutTransparentTitleBar"), true};
inline const SettingKey<bool>        editorLayoutBottomInfoBar{QStringLiteral("editorLayoutBottomInfoBar"), true};
inline const SettingKey<EditorTitleBarType> editorTitleBarType{QStringLiteral("SettingEditorTitleBarType"), EditorTitleBarType::labelAndIcon};
inline const SettingKey<QString>     editorPortraitBg{QStringLiteral("editorPortraitBg"), QStringLiteral("4294967295")};
inline const SettingKey<QString>     editorLandscapeBg{QStringLiteral("editorLandscapeBg"), QStringLiteral("4294309625")};
inline const SettingKey<QString>     editorPortraitBgDark{QStringLiteral("editorPortraitBgDark"), QStringLiteral("4279900700")};
inline const SettingKey<QString>     editorLandscapeBgDark{QStringLiteral("editorLandscapeBgDark"), QStringLiteral("4279900700")};
inline const SettingKey<QString>     editorBgEffects{QStringLiteral("editorBgEffects"), QStringLiteral("原图")};
inline const SettingKey<qint64>      editorBarColor{QStringLiteral("SettingEditorBarColor"), EditorThemeDefaults::defThemeBarColor};
inline const SettingKey<qint64>      editorBarColorDark{QStringLiteral("SettingEditorBarColorDark"), EditorThemeDefaults::defDarkThemeBarColor};
inline const SettingKey<qint64>      editorBorderColor{QStringLiteral("SettingEditorBorderColor"), EditorThemeDefaults::defThemeBorderColor};
inline const SettingKey<qint64>      editorBorderColorDark{QStringLiteral("SettingEditorBorderColorDark"), EditorThemeDefaults::defDarkThemeBorderColor};
inline const SettingKey<double>      editorBarLeftAreaWidth{QStringLiteral("SettingEditorBar_leftAreaWidth"), 210.0};
inline const SettingKey<double>      editorBarRightAreaWidth{QStringLiteral("SettingEditorBar_rightAreaWidth"), 210.0};
inline const SettingKey<EditorRightAreaType> editorRightAreaType{QStringLiteral("editorRightAreaType"), EditorRightAreaType::hide};
inline const SettingKey<EditorBottomBarAlign> editorBottomBarAlign{QStringLiteral("EditorBottomBarSettings_align"), EditorBottomBarAlign::right};
inline const SettingKey<bool>        editorBottomBarShowBookWordCount{QStringLiteral("EditorBottomBarSettings_showBookWordCount"), true};
inline const SettingKey<bool>        editorBottomBarShowArticleWordCount{QStringLiteral("EditorBottomBarSettings_showArticleWordCount"), true};
inline const SettingKey<bool>        editorBottomBarShowSelectedWordCount{QStringLiteral("EditorBottomBarSettings_showSelectedWordCount"), true};
inline const SettingKey<bool>        quickScrollEnabled{QStringLiteral("QuickScrollSettings_enabled"), false};
inline const SettingKey<bool>        editorTopBottomButtonsEnabled{QStringLiteral("EditorTopBottomButtonsSettings_enabled"), false};
inline const SettingKey<bool>        showEditorSyncButton{QStringLiteral("showEditorSyncButton"), false};
inline const SettingKey<bool>        openMoveToBottom{QStringLiteral("openMoveToBottom"), false};

// Editor typing and tools.
inline const SettingKey<bool>        isForceFullSpace{QStringLiteral("isForceFullSpace"), true};
inline const SettingKey<bool>        isTwinSymbol{QStringLiteral("isTwinSymbol"), false};
inline const SettingKey<bool>        isClearExtraSpace{QStringLiteral("isClearExtraSpace"), true};
inline const SettingKey<QString>     paragraphIndent{QStringLiteral("paragraphIndent"), QStringLiteral("two")};
inline const SettingKey<ParagraphLineType> paragraphLine{QStringLiteral("paragraphLine"), ParagraphLineType::one};
inline const SettingKey<bool>        isShowQuickInputBar{QStringLiteral("isShowQuickInputBar"), true};
inline const SettingKey<bool>        editorRowLineShow{QStringLiteral("editorRowLineShow"), false};
inline const SettingKey<bool>        editorRowLineCenter{QStringLiteral("editorRowLineCenter"), true};
inline const SettingKey<double>      editorRowLineOpacity{QStringLiteral("editorRowLineOpacity"), 0.3};
inline const SettingKey<bool>        editorRowLineDash{QStringLiteral("editorRowLineDash"), false};
inline const SettingKey<qint64>      editorRowLineWidth{QStringLiteral("editorRowLineWidth"), 2};
inline const SettingKey<bool>        speedIsShow{QStringLiteral("SpeedSetting_isShow"), false};
inline const SettingKey<bool>        speedIsSimpleMode{QStringLiteral("SpeedSetting_isSimpleMode"), true};
inline const SettingKey<bool>        speedIsHourUnit{QStringLiteral("SpeedSetting_isHourUnit"), true};
inline const SettingKey<bool>        spKeyHistoryTipShown{QStringLiteral("spKeyHistoryTipShown"), false};
inline const SettingKey<bool>        filePickerAllowAnyType{QStringLiteral("filePickerAllowAnyType"), false};

// Reader.
inline const SettingKey<ReaderStyle> readerStyle{QStringLiteral("readerStyle"), ReaderStyle::parchment};
inline const SettingKey<bool>        isReaderDarkMode{QStringLiteral("isReaderDarkMode"), false};
inline const SettingKey<qint64>      readerRowSpacing{QStringLiteral("readerRowSpacing"), 18};
inline const SettingKey<double>      readerFontSize{QStringLiteral("readerFontSize"), 17.0};

// Records and identities read and written directly through KvStore.
inline const SettingKey<QString>     deviceId{QStringLiteral("deviceId"), QString()};
inline const SettingKey<QString>     user{QStringLiteral("user"), QString()};
inline const SettingKey<QString>     appConfig{QStringLiteral("appConfig"), QString()};
inline const SettingKey<QString>     historyTypeSearch{QStringLiteral("historyTypeSearch"), QString()};

// clang-format on

// Keys formed from a prefix and a variable part.

// A book's quick-input phrases, a JSON array of strings; removed with the book.
inline QString quickWordsKey(const QString &bookId)
{
    return QStringLiteral("spQuickWords_") + bookId;
}
inline const QString quickWordsDefault = QStringLiteral("[]");

// A book's open chapter tabs (article ids joined by ","), default "".
inline QString tagPageIdsKey(const QString &bookId)
{
    return QStringLiteral("spKeyTagPageIds_v2_") + bookId;
}

// The article id of a book's current tab, default "".
inline QString tagPageCurIdKey(const QString &bookId)
{
    return QStringLiteral("spKeyTagPageCurId_v2_") + bookId;
}

// An article's net typed words of one day (an integer, default 0); `dayMs` is the day's local
// midnight in milliseconds.
inline QString articleTodayInputKey(qint64 dayMs, const QString &articleId)
{
    return QStringLiteral("articleToadyInput_") + QString::number(dayMs) + u'_' + articleId;
}

// The cached family name of a user font file (a text, absent until first read).
inline QString fontFamilyCacheKey(const QString &path, qint64 modifiedMs, qint64 size)
{
    return QStringLiteral("font:") + path + u'-' + QString::number(modifiedMs) + u'-' +
           QString::number(size);
}

} // namespace SettingKeys
