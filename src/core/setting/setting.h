#pragma once

#include "core/enums/enum_table.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>
#include <optional>

// A setting over an enumeration, stored as the text of its member. Made from the stored text
// (the default's text when the key is absent); a text that names no member gives the default
// and is left in the store until the next setValue.
template <typename E> class Setting
{
public:
    // Stores each member as its text in the enumeration's table.
    explicit Setting(const SettingKey<E> &entry)
        : m_key(entry.key)
        , _rxValue(enumParse<E>(KvStore::getString(m_key, enumKey(entry.defaultValue)))
                       .value_or(entry.defaultValue))
    {}

    const QString &key() const { return m_key; }
    E getValue() const { return _rxValue.get(); }
    void setValue(E value)
    {
        KvStore::putString(m_key, enumKey(value));
        _rxValue.set(value);
    }
    const Observable<E> &observable() const { return _rxValue; }

private:
    QString m_key;
    Observable<E> _rxValue;
};
