// Each kind of name draws from its own lists with its own switches.
#include "features/find/name/name_utils.h"
#include "features/find/name/pools/name_pools.h"
#include "support/test_utils.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

QSet<QString> partsOf(const NamePoolList &list)
{
    QSet<QString> parts;
    for (const NamePool *pool : list)
        parts.unite(QSet<QString>(pool->names.cbegin(), pool->names.cend()));
    return parts;
}

QSet<QString> partsOf(const char *list)
{
    return partsOf(NamePools::instance().list(QString::fromUtf8(list)));
}

} // namespace

TEST(NameUtilsTest, AOneCharacterSuffixGetsAnExtraPrefixOnlyForItems)
{
    const QString pill = QStringLiteral("丹");
    // Pill prefixes are two characters, so a name of five carries an extra prefix.
    int names = 0;
    int extra = 0;
    while (names < 8000) {
        for (const QString &name : NameUtils::generateItemNames(ItemType::pill, pill)) {
            ++names;
            extra += name.size() == 5 ? 1 : 0;
            EXPECT_TRUE(name.size() == 3 || name.size() == 5) << name.toStdString();
        }
    }
    EXPECT_NEAR(extra, names / 8.0, names * 0.02) << extra << " of " << names;

    struct Kind
    {
        const char *what;
        std::function<QStringList()> generate;
        const char *prefixList;
    };
    const Kind kinds[] = {
        {"equipment", [&] { return NameUtils::generateEquipmentNames(EquipmentType::armor, pill); },
         "equipment.prefix"},
        {"factions", [&] { return NameUtils::generateFactionNames(pill); }, "faction.prefix"},
        {"skills", [&] { return NameUtils::generateSkillNames(pill); }, "skill.prefix"},
        {"monsters", [&] { return NameUtils::generateMonsterNames(pill); }, "monster.prefix"},
        {"eastern places", [&] { return NameUtils::generatePlaceNames(PlaceType::chinese, pill); },
         "place.chinese.prefix"},
        {"western places", [&] { return NameUtils::generatePlaceNames(PlaceType::western, pill); },
         "place.western.prefix"},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.what);
        const QSet<QString> prefixes = partsOf(kind.prefixList);
        for (int run = 0; run < 50; ++run) {
            for (const QString &name : kind.generate()) {
                ASSERT_TRUE(name.endsWith(pill));
                EXPECT_TRUE(prefixes.contains(name.chopped(1))) << name.toStdString();
            }
        }
    }
}

TEST(NameUtilsTest, EveryEquipmentTypeDrawsTheSamePrefixesAndItsOwnSuffixes)
{
    const QSet<QString> prefixes = partsOf("equipment.prefix");
    for (EquipmentType type : allValues<EquipmentType>()) {
        SCOPED_TRACE(label(type).toStdString());
        for (const QString &name : NameUtils::generateEquipmentNames(type, QStringLiteral("剑")))
            EXPECT_TRUE(prefixes.contains(name.chopped(1))) << name.toStdString();
    }
    const QSet<QString> rings = partsOf("equipment.accessory.suffix");
    for (const QString &name : NameUtils::generateEquipmentNames(EquipmentType::accessory, {})) {
        bool found = false;
        for (int cut = 1; cut < name.size() && !found; ++cut)
            found = prefixes.contains(name.left(cut)) && rings.contains(name.mid(cut));
        EXPECT_TRUE(found) << name.toStdString();
    }
}

TEST(NameUtilsTest, PersonalNamesFollowTypeAndSex)
{
    // Western names always carry the dot, also with both parts fixed.
    for (Sex sex : allValues<Sex>()) {
        for (const QString &name :
             NameUtils::generatePersonalNames(PersonalType::western, sex, {}, {}))
            EXPECT_EQ(name.count(QStringLiteral("·")), 1) << name.toStdString();
    }
    EXPECT_EQ(NameUtils::generatePersonalNames(PersonalType::western, Sex::man,
                                               QStringLiteral("约翰"), QStringLiteral("史密斯"))
                  .first(),
              QStringLiteral("约翰·史密斯"));

    // A surname fixed by the writer stands in every name; given names come from the sex's pool.
    const QSet<QString> womanNames = partsOf("personal.chinese.given.woman");
    for (const QString &name : NameUtils::generatePersonalNames(PersonalType::chinese, Sex::woman,
                                                                QStringLiteral("林"), {})) {
        ASSERT_TRUE(name.startsWith(QStringLiteral("林")));
        EXPECT_TRUE(womanNames.contains(name.mid(1))) << name.toStdString();
    }

    // Roles ignore the sex: two-character prefixes and a role suffix.
    const QSet<QString> rolePrefixes = partsOf("personal.role.prefix");
    const QSet<QString> roleSuffixes = partsOf("personal.role.suffix");
    for (Sex sex : allValues<Sex>()) {
        for (const QString &name :
             NameUtils::generatePersonalNames(PersonalType::role, sex, {}, {})) {
            EXPECT_TRUE(rolePrefixes.contains(name.left(2))) << name.toStdString();
            EXPECT_TRUE(roleSuffixes.contains(name.mid(2))) << name.toStdString();
        }
    }
}

TEST(NameUtilsTest, NoLimitJoinsTheMansPoolsAndTheWomansWithoutCopyingThem)
{
    const NamePools &pools = NamePools::instance();
    const NamePoolList &man = pools.list(QStringLiteral("personal.chinese.surname.man"));
    const NamePoolList &woman = pools.list(QStringLiteral("personal.chinese.surname.woman"));
    const NamePoolList both =
        NameUtils::listOfSex(QStringLiteral("personal.chinese.surname.man"),
                             QStringLiteral("personal.chinese.surname.woman"), Sex::noLimit);
    ASSERT_EQ(both.size(), 12);
    EXPECT_EQ(both.mid(0, 6), man);
    EXPECT_EQ(both.mid(6), woman);
    int total = 0;
    for (const NamePool *pool : both)
        total += pool->weight;
    EXPECT_EQ(total, 200);

    // Given names come about half from each sex's pool.
    const QSet<QString> manOnly =
        partsOf("personal.japanese.given.man") - partsOf("personal.japanese.given.woman");
    const QSet<QString> womanOnly =
        partsOf("personal.japanese.given.woman") - partsOf("personal.japanese.given.man");
    int fromMan = 0;
    int fromWoman = 0;
    for (int run = 0; run < 100; ++run) {
        for (const QString &name : NameUtils::generatePersonalNames(
                 PersonalType::japanese, Sex::noLimit, QStringLiteral("森"), {})) {
            fromMan += manOnly.contains(name.mid(1)) ? 1 : 0;
            fromWoman += womanOnly.contains(name.mid(1)) ? 1 : 0;
        }
    }
    EXPECT_GT(fromMan, 700);
    EXPECT_GT(fromWoman, 700);
}
