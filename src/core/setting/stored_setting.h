#pragma once

#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>

// A value kept in the key-value store under one key: a truth (bool), a 64-bit integer (qint64),
// a real (double) or a text (QString). Reads the store once, when it is made; afterwards reads
// come from memory. setValue writes the store first, then the observable. The default is never
// written by the constructor.
template <typename T> class StoredSetting
{
public:
    StoredSetting(QString key, const T &defaultValue);
    explicit StoredSetting(const SettingKey<T> &entry)
        : StoredSetting(entry.key, entry.defaultValue)
    {}

    const QString &key() const { return m_key; }
    const T &getValue() const { return m_value.get(); }
    void setValue(const T &value);
    const Observable<T> &observable() const { return m_value; }

private:
    QString m_key;
    Observable<T> m_value;
};

// Defined for these four types only, in stored_setting.cpp.
extern template class StoredSetting<bool>;
extern template class StoredSetting<qint64>;
extern template class StoredSetting<double>;
extern template class StoredSetting<QString>;
