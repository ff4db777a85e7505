#pragma once

#include "core/setting/bool_setting.h"

// A group of one switch: the shape QuickScrollSettings, EditorTopBottomButtonsSettings and
// PrivacySettings share.
class EnabledSettings
{
public:
    bool isEnabled() const { return m_setting.getValue(); }
    void setEnabled(bool value) { m_setting.setValue(value); }
    const Observable<bool> &observable() const { return m_setting.observable(); }

protected:
    explicit EnabledSettings(const SettingKey<bool> &entry)
        : m_setting(entry)
    {}

private:
    BoolSetting m_setting;
};
