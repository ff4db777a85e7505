#pragma once

#include "core/enums/editor_right_area_type.h"
#include "core/enums/exit_app_mode.h"
#include "core/enums/layout_title_align.h"
#include "core/enums/qv_font_weight.h"
#include "core/enums/reader_style.h"
#include "core/setting/bool_setting.h"
#include "core/setting/double_setting.h"
#include "core/setting/int_setting.h"
#include "core/setting/setting.h"
#include "core/setting/setting_keys.h"
#include "core/setting/string_setting.h"
#include "core/setting/theme_mode_setting.h"

// The application's settings that are not part of a group. Each is made on first use from its
// entry in SettingKeys (same name), so it reads the store the first time any code touches it.
class SettingUtils
{
public:
    SettingUtils() = delete;

    static double defEditorFontSize() { return SettingKeys::editorFontSize.defaultValue; }
    static qint64 defEditorLayoutFontSpacing()
    {
        return SettingKeys::editorLayoutFontSpacing.defaultValue;
    }

    // Application, start-up and window.
    static BoolSetting &isAgreeAgreement();
    static ThemeModeSetting &themeMode();
    static Setting<ExitAppMode> &exitAppMode();
    static StringSetting &lockPassword();
    static IntSetting &lockApplyCloseTime();
    static StringSetting &orientationMode();
    // The bottom bar's height as the keyboard measurement last stored it (BarUtils reads it).
    static DoubleSetting &navHeight();

    // Service configuration.
    static StringSetting &serviceHost();
    static StringSetting &webSiteHost();
    static StringSetting &sntpServerHost();
    static StringSetting &timeSearchHost();
    // The maker's official account and support address shown on the settings and about pages.
    static StringSetting &officialAccountName();
    static StringSetting &supportEmail();
    // The about page's filing line (the number and the national lookup site), its slogan and
    // its closing line.
    static StringSetting &appFilingNumber();
    static StringSetting &filingLookupHost();
    static StringSetting &aboutSlogan();
    static StringSetting &aboutClosingLine();

    // Shelf, catalog and counting.
    static StringSetting &shelfMode();
    static BoolSetting &isShowShadow();
    static BoolSetting &isFlagFollowTheme();
    static BoolSetting &isShowFlag();
    static IntSetting &loginTipCloseTime();
    static BoolSetting &isCatalogReverse();
    static BoolSetting &isOnlyTextMode();

    // Editor text and layout.
    static DoubleSetting &editorFontSize();
    static StringSetting &editorFontFamily();
    static Setting<QvFontWeight> &qvFontWeight();
    static IntSetting &editorFontColor();
    static IntSetting &editorFontColorDark();
    static BoolSetting &editorFontUnderline();
    static BoolSetting &editorFontItalic();
    static IntSetting &editorLayoutRowSpacing();
    static IntSetting &editorLayoutFontSpacing();
    static Setting<LayoutTitleAlign> &editorLayoutTitleAlign();
    static BoolSetting &editorLayoutTransparentTitleBar();
    static BoolSetting &editorLayoutBottomInfoBar();
    static StringSetting &editorPortraitBg();
    static StringSetting &editorLandscapeBg();
    static StringSetting &editorPortraitBgDark();
    static StringSetting &editorLandscapeBgDark();
    static StringSetting &editorBgEffects();
    static Setting<EditorRightAreaType> &editorRightAreaType();
    static BoolSetting &showEditorSyncButton();
    static BoolSetting &openMoveToBottom();

    // Editor typing and tools.
    static BoolSetting &isForceFullSpace();
    static BoolSetting &isTwinSymbol();
    static BoolSetting &isClearExtraSpace();
    static StringSetting &paragraphIndent();
    static BoolSetting &isShowQuickInputBar();
    static BoolSetting &editorRowLineShow();
    static BoolSetting &editorRowLineCenter();
    static DoubleSetting &editorRowLineOpacity();
    static BoolSetting &editorRowLineDash();
    static IntSetting &editorRowLineWidth();

    // Reader.
    static Setting<ReaderStyle> &readerStyle();
    static BoolSetting &isReaderDarkMode();
    static IntSetting &readerRowSpacing();
    static DoubleSetting &readerFontSize();
};
