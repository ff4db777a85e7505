#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// One member of an enumeration that is stored as text: the member, the text the key-value
// store keeps for it and its label in the user interface ("" where the member has none).
template <typename E> struct EnumEntry
{
    E value;
    QStringView key;
    QStringView label;
};

// Specialised once per stored enumeration with `static constexpr std::array entries`, listing
// every member in declaration order (also the order of choice lists).
template <typename E> struct EnumInfo;

template <typename E> QList<E> enumValues()
{
    QList<E> values;
    for (const auto &entry : EnumInfo<E>::entries)
        values.append(entry.value);
    return values;
}

// The stored text of a member.
template <typename E> QString enumKey(E value)
{
    for (const auto &entry : EnumInfo<E>::entries) {
        if (entry.value == value)
            return entry.key.toString();
    }
    return {};
}

template <typename E> QString enumLabel(E value)
{
    for (const auto &entry : EnumInfo<E>::entries) {
        if (entry.value == value)
            return entry.label.toString();
    }
    return {};
}

// The first member, in declaration order, whose stored text equals the text; nothing when no
// member has it (for example a member removed in a later version).
template <typename E> std::optional<E> enumParse(QStringView text)
{
    for (const auto &entry : EnumInfo<E>::entries) {
        if (entry.key == text)
            return entry.value;
    }
    return std::nullopt;
}
