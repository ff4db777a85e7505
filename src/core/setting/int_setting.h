#pragma once

#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>

// A 64-bit integer kept in the key-value store under one key; see BoolSetting.
class IntSetting
{
public:
    IntSetting(QString key, qint64 defaultValue);
    explicit IntSetting(const SettingKey<qint64> &entry);

    const QString &key() const { return m_key; }
    qint64 getValue() const { return rxValue.get(); }
    void setValue(qint64 value);
    const Observable<qint64> &observable() const { return rxValue; }

private:
    QString m_key;
    Observable<qint64> rxValue;
};
