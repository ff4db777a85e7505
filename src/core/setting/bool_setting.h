#pragma once

#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>

// A truth kept in the key-value store under one key. Reads the store once, when it is made;
// afterwards reads come from memory. setValue writes the store first, then the observable.
// The default is never written by the constructor.
class BoolSetting
{
public:
    BoolSetting(QString key, bool defaultValue);
    explicit BoolSetting(const SettingKey<bool> &entry);

    const QString &key() const { return m_key; }
    bool getValue() const { return _value.get(); }
    void setValue(bool value);
    const Observable<bool> &observable() const { return _value; }

private:
    QString m_key;
    Observable<bool> _value;
};
