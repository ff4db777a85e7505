#pragma once

#include <QString>
#include <QVariantMap>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// A value under a key that has the wrong type for the reader.
class MapReadError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Lenient readers of decoded JSON maps (service replies, stored records): a missing or null
// value gives the default, a value of another type throws MapReadError; readBool never throws.
class MapUtils
{
public:
    // A truth unchanged; the texts "true" and "false"; the integer 1 as true; anything else
    // (missing, 0, other texts, the text "1") false.
    template <typename Json> static bool readBool(const Json &map, const std::string &key)
    {
        const auto it = map.find(key);
        if (!map.is_object() || it == map.end())
            return false;
        if (it->is_boolean())
            return it->template get<bool>();
        if (it->is_string())
            return it->template get_ref<const std::string &>() == "true";
        if (it->is_number_integer())
            return it->template get<long long>() == 1;
        return false;
    }

    template <typename Json>
    static qint64 readInt(const Json &map, const std::string &key, qint64 defValue = 0)
    {
        const auto it = map.find(key);
        if (!map.is_object() || it == map.end() || it->is_null())
            return defValue;
        if (!it->is_number_integer())
            throw MapReadError("\"" + key + "\" is not an integer");
        return it->template get<qint64>();
    }

    template <typename Json>
    static QString readStr(const Json &map, const std::string &key, const QString &defValue = {})
    {
        const auto it = map.find(key);
        if (!map.is_object() || it == map.end() || it->is_null())
            return defValue;
        if (!it->is_string())
            throw MapReadError("\"" + key + "\" is not a text");
        return QString::fromStdString(it->template get_ref<const std::string &>());
    }

    static bool readBool(const QVariantMap &map, const QString &key);
    static qint64 readInt(const QVariantMap &map, const QString &key, qint64 defValue = 0);
    static QString readStr(const QVariantMap &map, const QString &key,
                           const QString &defValue = {});
};
