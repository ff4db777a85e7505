#pragma once

#include "features/find/name/name_pool.h"
#include "features/find/name/name_types.h"

#include <QStringList>

// One operation per kind of name: each picks the kind's pool lists and switches and returns one
// run of 21 names. Every kind but personal names draws its prefix; the writer may fix the
// suffix (and, for personal names, the prefix too). A blank text counts as not given.
class NameUtils
{
public:
    static QStringList generatePersonalNames(PersonalType type, Sex sex, const QString &prefix,
                                             const QString &suffix);
    static QStringList generatePlaceNames(PlaceType type, const QString &suffix);
    static QStringList generateFactionNames(const QString &suffix);
    static QStringList generateEquipmentNames(EquipmentType type, const QString &suffix);
    static QStringList generateSkillNames(const QString &suffix);
    static QStringList generateMonsterNames(const QString &suffix);
    static QStringList generateItemNames(ItemType type, const QString &suffix);

    // The names of the pool lists a kind and option draw from, as the pool file spells them.
    static QString equipmentSuffixList(EquipmentType type);
    static QString itemPrefixList(ItemType type);
    static QString itemSuffixList(ItemType type);
    static QString placePrefixList(PlaceType type);
    static QString placeSuffixList(PlaceType type);

    // The lists of a sex: the man's, the woman's, or for noLimit a new list of the man's pools
    // followed by the woman's (the pools themselves are shared).
    static NamePoolList listOfSex(const QString &manList, const QString &womanList, Sex sex);
};
