#include "core/setting/setting_utils.h"

// Each accessor builds its setting from the catalogue entry of the same name.
#define QV_SETTING(Type, name)                                                                     \
    Type &SettingUtils::name()                                                                     \
    {                                                                                              \
        static Type setting(SettingKeys::name);                                                    \
        return setting;                                                                            \
    }

QV_SETTING(BoolSetting, isAgreeAgreement)
ThemeModeSetting &SettingUtils::themeMode()
{
    static ThemeModeSetting setting;
    return setting;
}
QV_SETTING(Setting<ExitAppMode>, exitAppMode)
QV_SETTING(StringSetting, lockPassword)
QV_SETTING(IntSetting, lockApplyCloseTime)
QV_SETTING(StringSetting, orientationMode)
QV_SETTING(DoubleSetting, navHeight)

QV_SETTING(StringSetting, serviceHost)
QV_SETTING(StringSetting, webSiteHost)
QV_SETTING(StringSetting, sntpServerHost)
QV_SETTING(StringSetting, timeSearchHost)
QV_SETTING(StringSetting, officialAccountName)
QV_SETTING(StringSetting, supportEmail)
QV_SETTING(StringSetting, appFilingNumber)
QV_SETTING(StringSetting, filingLookupHost)
QV_SETTING(StringSetting, aboutSlogan)
QV_SETTING(StringSetting, aboutClosingLine)

QV_SETTING(StringSetting, shelfMode)
QV_SETTING(BoolSetting, isShowShadow)
QV_SETTING(BoolSetting, isFlagFollowTheme)
QV_SETTING(BoolSetting, isShowFlag)
QV_SETTING(IntSetting, loginTipCloseTime)
QV_SETTING(BoolSetting, isCatalogReverse)
QV_SETTING(BoolSetting, isOnlyTextMode)

QV_SETTING(DoubleSetting, editorFontSize)
QV_SETTING(StringSetting, editorFontFamily)
QV_SETTING(Setting<QvFontWeight>, qvFontWeight)
QV_SETTING(IntSetting, editorFontColor)
QV_SETTING(IntSetting, editorFontColorDark)
QV_SETTING(BoolSetting, editorFontUnderline)
QV_SETTING(BoolSetting, editorFontItalic)
QV_SETTING(IntSetting, editorLayoutRowSpacing)
QV_SETTING(IntSetting, editorLayoutFontSpacing)
QV_SETTING(Setting<LayoutTitleAlign>, editorLayoutTitleAlign)
QV_SETTING(BoolSetting, editorLayoutTransparentTitleBar)
QV_SETTING(BoolSetting, editorLayoutBottomInfoBar)
QV_SETTING(StringSetting, editorPortraitBg)
QV_SETTING(StringSetting, editorLandscapeBg)
QV_SETTING(StringSetting, editorPortraitBgDark)
QV_SETTING(StringSetting, editorLandscapeBgDark)
QV_SETTING(StringSetting, editorBgEffects)
QV_SETTING(Setting<EditorRightAreaType>, editorRightAreaType)
QV_SETTING(BoolSetting, showEditorSyncButton)
QV_SETTING(BoolSetting, openMoveToBottom)

QV_SETTING(BoolSetting, isForceFullSpace)
QV_SETTING(BoolSetting, isTwinSymbol)
QV_SETTING(BoolSetting, isClearExtraSpace)
QV_SETTING(StringSetting, paragraphIndent)
QV_SETTING(BoolSetting, isShowQuickInputBar)
QV_SETTING(BoolSetting, editorRowLineShow)
QV_SETTING(BoolSetting, editorRowLineCenter)
QV_SETTING(DoubleSetting, editorRowLineOpacity)
QV_SETTING(BoolSetting, editorRowLineDash)
QV_SETTING(IntSetting, editorRowLineWidth)

QV_SETTING(Setting<ReaderStyle>, readerStyle)
QV_SETTING(BoolSetting, isReaderDarkMode)
QV_SETTING(IntSetting, readerRowSpacing)
QV_SETTING(DoubleSetting, readerFontSize)
