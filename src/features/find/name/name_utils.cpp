#include "features/find/name/name_utils.h"

#include "features/find/name/name_generator.h"
#include "features/find/name/pools/name_pools.h"

namespace {

const NamePoolList &poolList(const QString &name)
{
    return NamePools::instance().list(name);
}

QStringList run(const NamePoolList &prefixPools, const NamePoolList &suffixPools,
                const QString &prefix, const QString &suffix, bool useDot = false,
                bool allowExtraPrefix = false)
{
    return NameGenerator(prefixPools, suffixPools)
        .generateNames(prefix, suffix, useDot, allowExtraPrefix);
}

QString itemList(ItemType type, const char *end)
{
    static const char *const kinds[] = {"pill", "herb", "ore", "material"};
    return QStringLiteral("item.") + QLatin1String(kinds[static_cast<int>(type)]) +
           QLatin1String(end);
}

} // namespace

NamePoolList NameUtils::listOfSex(const QString &manList, const QString &womanList, Sex sex)
{
    switch (sex) {
    case Sex::man:
        return poolList(manList);
    case Sex::woman:
        return poolList(womanList);
    case Sex::noLimit:
        return poolList(manList) + poolList(womanList);
    }
    return {};
}

QStringList NameUtils::generatePersonalNames(PersonalType type, Sex sex, const QString &prefix,
                                             const QString &suffix)
{
    const auto ofSex = [sex](const QString &list) {
        return listOfSex(list + QStringLiteral(".man"), list + QStringLiteral(".woman"), sex);
    };
    switch (type) {
    case PersonalType::chinese:
        return run(ofSex(QStringLiteral("personal.chinese.surname")),
                   ofSex(QStringLiteral("personal.chinese.given")), prefix, suffix);
    case PersonalType::western:
        return run(ofSex(QStringLiteral("personal.western.given")),
                   poolList(QStringLiteral("personal.western.surname")), prefix, suffix, true);
    case PersonalType::japanese:
        return run(poolList(QStringLiteral("personal.japanese.surname")),
                   ofSex(QStringLiteral("personal.japanese.given")), prefix, suffix);
    case PersonalType::role:
        return run(poolList(QStringLiteral("personal.role.prefix")),
                   poolList(QStringLiteral("personal.role.suffix")), prefix, suffix);
    }
    return {};
}

QString NameUtils::placePrefixList(PlaceType type)
{
    return type == PlaceType::western ? QStringLiteral("place.western.prefix")
                                      : QStringLiteral("place.chinese.prefix");
}

QString NameUtils::placeSuffixList(PlaceType type)
{
    return type == PlaceType::western ? QStringLiteral("place.western.suffix")
                                      : QStringLiteral("place.chinese.suffix");
}

QStringList NameUtils::generatePlaceNames(PlaceType type, const QString &suffix)
{
    return run(poolList(placePrefixList(type)), poolList(placeSuffixList(type)), {}, suffix);
}

QStringList NameUtils::generateFactionNames(const QString &suffix)
{
    return run(poolList(QStringLiteral("faction.prefix")),
               poolList(QStringLiteral("faction.suffix")), {}, suffix);
}

QString NameUtils::equipmentSuffixList(EquipmentType type)
{
    switch (type) {
    case EquipmentType::weapon:
        return QStringLiteral("equipment.weapon.suffix");
    case EquipmentType::armor:
        return QStringLiteral("equipment.armor.suffix");
    case EquipmentType::accessory:
        return QStringLiteral("equipment.accessory.suffix");
    }
    return {};
}

QStringList NameUtils::generateEquipmentNames(EquipmentType type, const QString &suffix)
{
    return run(poolList(QStringLiteral("equipment.prefix")), poolList(equipmentSuffixList(type)),
               {}, suffix);
}

QStringList NameUtils::generateSkillNames(const QString &suffix)
{
    return run(poolList(QStringLiteral("skill.prefix")), poolList(QStringLiteral("skill.suffix")),
               {}, suffix);
}

QStringList NameUtils::generateMonsterNames(const QString &suffix)
{
    return run(poolList(QStringLiteral("monster.prefix")),
               poolList(QStringLiteral("monster.suffix")), {}, suffix);
}

QString NameUtils::itemPrefixList(ItemType type)
{
    return itemList(type, ".prefix");
}

QString NameUtils::itemSuffixList(ItemType type)
{
    return itemList(type, ".suffix");
}

QStringList NameUtils::generateItemNames(ItemType type, const QString &suffix)
{
    // Only items may carry a second prefix before a one-character suffix.
    return run(poolList(itemPrefixList(type)), poolList(itemSuffixList(type)), {}, suffix, false,
               true);
}
