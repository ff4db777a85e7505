// The name engine with a scripted random source: which numbers are drawn, in which order, and
// the name they make.
#include "features/find/name/name_generator.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {

// Gives the scripted numbers in a loop and records every range it was asked for.
class ScriptedRandom final : public NameRandom
{
public:
    ScriptedRandom(QList<int> script, QList<int> *bounds)
        : m_script(std::move(script))
        , m_bounds(bounds)
    {}
    int uniform(int n) override
    {
        m_bounds->append(n);
        if (m_script.isEmpty())
            return 0;
        return m_script.at(m_next++ % m_script.size());
    }

private:
    QList<int> m_script;
    int m_next = 0;
    QList<int> *m_bounds;
};

const NamePool kPrefixA{60, strs({"甲", "乙"})};
const NamePool kPrefixB{40, strs({"丙"})};
// A single pool: its weight must play no part.
const NamePool kSuffix{5, strs({"子", "丑寅"})};

struct DrawCase
{
    const char *what;
    const char *prefix;
    const char *suffix;
    bool useDot;
    bool allowExtraPrefix;
    QList<int> script; // the numbers one name draws
    const char *name;
    QList<int> bounds; // the ranges one name draws from, in order
};

} // namespace

TEST(NameGeneratorTest, DrawsSuffixThenPrefixThenTheExtraPrefixAndJoinsThem)
{
    const DrawCase cases[] = {
        {"weights 60/40: r = 59 is the first pool",
         "",
         "",
         false,
         false,
         {1, 59, 1},
         "乙丑寅",
         {2, 100, 2}},
        {"weights 60/40: r = 60 is the second pool",
         "",
         "",
         false,
         false,
         {0, 60, 0},
         "丙子",
         {2, 100, 1}},
        {"no pool chosen: the last pool", "", "", false, false, {0, 100, 0}, "丙子", {2, 100, 1}},
        {"extra prefix on a one-character suffix",
         "",
         "",
         false,
         true,
         {0, 0, 0, 0, 99, 0},
         "甲丙子",
         {2, 100, 2, 8, 100, 1}},
        {"an extra prefix equal to the prefix is dropped",
         "",
         "",
         false,
         true,
         {0, 0, 0, 0, 0, 0},
         "甲子",
         {2, 100, 2, 8, 100, 2}},
        {"the 1-in-8 draw misses", "", "", false, true, {0, 0, 0, 3}, "甲子", {2, 100, 2, 8}},
        {"a two-character suffix never draws the 1-in-8 number",
         "",
         "",
         false,
         true,
         {1, 0, 0},
         "甲丑寅",
         {2, 100, 2}},
        {"extra prefix not allowed", "", "", false, false, {0, 0, 0}, "甲子", {2, 100, 2}},
        {"both fixed", "王", "子", false, false, {}, "王子", {}},
        {"both fixed with the dot", "约翰", "史密斯", true, false, {}, "约翰·史密斯", {}},
        {"drawn parts with the dot", "", "", true, false, {1, 70, 0}, "丙·丑寅", {2, 100, 1}},
        {"a blank-only suffix is drawn", "王", "  ", false, false, {1}, "王丑寅", {2}},
        {"a given suffix keeps its blank, so it is two units long",
         "",
         " 子",
         false,
         true,
         {0, 1},
         "乙 子",
         {100, 2}},
        {"a fixed one-character suffix can take an extra prefix",
         "",
         "子",
         false,
         true,
         {0, 1, 0, 70, 0},
         "乙丙子",
         {100, 2, 8, 100, 1}},
        {"a fixed prefix is never doubled",
         "丙",
         "子",
         false,
         true,
         {0, 99, 0},
         "丙子",
         {8, 100, 1}},
    };
    const NamePoolList prefixPools{&kPrefixA, &kPrefixB};
    const NamePoolList suffixPools{&kSuffix};
    for (const DrawCase &c : cases) {
        SCOPED_TRACE(c.what);
        QList<int> bounds;
        NameGenerator generator(prefixPools, suffixPools,
                                std::make_unique<ScriptedRandom>(c.script, &bounds));
        EXPECT_EQ(generator.prefixTotalWeight(), 100);
        EXPECT_EQ(generator.suffixTotalWeight(), 5);
        const QStringList names = generator.generateNames(
            QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix), c.useDot, c.allowExtraPrefix);
        ASSERT_EQ(names.size(), 21);
        for (const QString &name : names)
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        ASSERT_EQ(bounds.size(), 21 * c.bounds.size());
        EXPECT_EQ(bounds.mid(0, c.bounds.size()), c.bounds);
    }
}

TEST(NameGeneratorTest, AnEmptyListGivesAnEmptyPartWithoutADraw)
{
    const NamePoolList none;
    const NamePoolList suffixPools{&kSuffix};
    QList<int> bounds;
    NameGenerator generator(none, suffixPools,
                            std::make_unique<ScriptedRandom>(QList<int>{1}, &bounds));
    EXPECT_EQ(generator.prefixTotalWeight(), 0);
    const QStringList names = generator.generateNames({}, {}, true, true);
    EXPECT_EQ(names.first(), QStringLiteral("·丑寅"));
    EXPECT_EQ(bounds.mid(0, 1), QList<int>{2});
    EXPECT_EQ(bounds.size(), 21);
}

TEST(NameGeneratorTest, ThePlatformSourceDoesNotRepeatItselfFromRunToRun)
{
    QStringList parts;
    for (int i = 0; i < 1000; ++i)
        parts.append(QString::number(i));
    const NamePool pool{1, parts};
    const NamePoolList list{&pool};
    const QStringList first = NameGenerator(list, list).generateNames({}, {}, false, false);
    const QStringList second = NameGenerator(list, list).generateNames({}, {}, false, false);
    EXPECT_NE(first, second);
}
