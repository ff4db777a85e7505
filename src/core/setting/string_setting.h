#pragma once

#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>

// A text kept in the key-value store under one key; see BoolSetting.
class StringSetting
{
public:
    StringSetting(QString key, const QString &defaultValue);
    explicit StringSetting(const SettingKey<QString> &entry);

    const QString &key() const { return m_key; }
    const QString &getValue() const { return _rxValue.get(); }
    void setValue(const QString &value);
    const Observable<QString> &observable() const { return _rxValue; }

private:
    QString m_key;
    Observable<QString> _rxValue;
};
