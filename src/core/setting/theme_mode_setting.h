#pragma once

#include "core/enums/theme_mode.h"
#include "core/setting/string_setting.h"

#include <QString>

// The theme mode under "themeMode", kept as the mode's name ("system", "light", "dark").
class ThemeModeSetting
{
public:
    ThemeModeSetting();

    // The mode whose name is stored; a text that names none counts as `system`.
    ThemeMode getValue() const;
    void setValue(ThemeMode mode);
    // The stored text; screens watch it to re-render in the new mode.
    const Observable<QString> &observable() const { return m_name.observable(); }

private:
    StringSetting m_name;
};
