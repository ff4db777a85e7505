#include "features/find/name/name_types.h"

QString label(EquipmentType type)
{
    switch (type) {
    case EquipmentType::weapon:
        return QStringLiteral("武器");
    case EquipmentType::armor:
        return QStringLiteral("防具");
    case EquipmentType::accessory:
        return QStringLiteral("饰品");
    }
    return {};
}

QString label(ItemType type)
{
    switch (type) {
    case ItemType::pill:
        return QStringLiteral("丹药");
    case ItemType::herb:
        return QStringLiteral("植物");
    case ItemType::ore:
        return QStringLiteral("矿石");
    case ItemType::material:
        return QStringLiteral("杂物");
    }
    return {};
}

QString label(Sex sex)
{
    switch (sex) {
    case Sex::man:
        return QStringLiteral("男");
    case Sex::woman:
        return QStringLiteral("女");
    case Sex::noLimit:
        return QStringLiteral("不限");
    }
    return {};
}

QString label(PersonalType type)
{
    switch (type) {
    case PersonalType::chinese:
        return QStringLiteral("中国");
    case PersonalType::western:
        return QStringLiteral("西方");
    case PersonalType::japanese:
        return QStringLiteral("日本");
    case PersonalType::role:
        return QStringLiteral("角色");
    }
    return {};
}

QString label(PlaceType type)
{
    switch (type) {
    case PlaceType::chinese:
        return QStringLiteral("东方");
    case PlaceType::western:
        return QStringLiteral("西方");
    }
    return {};
}

template <> QList<EquipmentType> allValues<EquipmentType>()
{
    return {EquipmentType::weapon, EquipmentType::armor, EquipmentType::accessory};
}

template <> QList<ItemType> allValues<ItemType>()
{
    return {ItemType::pill, ItemType::herb, ItemType::ore, ItemType::material};
}

template <> QList<Sex> allValues<Sex>()
{
    return {Sex::man, Sex::woman, Sex::noLimit};
}

template <> QList<PersonalType> allValues<PersonalType>()
{
    return {PersonalType::chinese, PersonalType::western, PersonalType::japanese,
            PersonalType::role};
}

template <> QList<PlaceType> allValues<PlaceType>()
{
    return {PlaceType::chinese, PlaceType::western};
}
