#pragma once

#include "core/enums/enum_table.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_key.h"
#include "core/utils/observable.h"

#include <QString>
#include <functional>
#include <optional>

// A setting over an enumeration, stored as the text of its member. Made from the stored text
// (the default's text when the key is absent); a text that names no member gives the default
// and is left in the store until the next setValue.
template <typename E> class Setting
{
public:
    using ToText = std::function<QString(E)>;
    using Parse = std::function<std::optional<E>(const QString &)>;

    Setting(E defaultValue, QString key, ToText toText, Parse parse)
        : m_key(std::move(key))
        , m_toText(std::move(toText))
        , m_parse(std::move(parse))
        , _rxValue(
              m_parse(KvStore::getString(m_key, m_toText(defaultValue))).value_or(defaultValue))
    {}

    // Stores each member as its text in the enumeration's table.
    explicit Setting(const SettingKey<E> &entry)
        : Setting(entry.defaultValue, entry.key, &enumKey<E>,
                  [](const QString &text) { return enumParse<E>(text); })
    {}

    const QString &key() const { return m_key; }
    E getValue() const { return _rxValue.get(); }
    void setValue(E value)
    {
        KvStore::putString(m_key, m_toText(value));
        _rxValue.set(value);
    }
    const Observable<E> &observable() const { return _rxValue; }

private:
    QString m_key;
    ToText m_toText;
    Parse m_parse;
    Observable<E> _rxValue;
};
