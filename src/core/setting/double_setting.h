#pragma once

#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>

// A real kept in the key-value store under one key; see BoolSetting.
class DoubleSetting
{
public:
    DoubleSetting(QString key, double defaultValue);
    explicit DoubleSetting(const SettingKey<double> &entry);

    const QString &key() const { return m_key; }
    double getValue() const { return _rxValue.get(); }
    void setValue(double value);
    const Observable<double> &observable() const { return _rxValue; }

private:
    QString m_key;
    Observable<double> _rxValue;
};
