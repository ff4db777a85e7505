// The pool file as shipped, checked list by list against what each list must hold, and the
// loader's handling of files that break the rules.
#include "features/find/name/pools/name_pools.h"
#include "support/test_utils.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

struct PoolFacts
{
    int weight;
    int size;
    bool exact; // a written-out or composed pool; otherwise within 5 %
};

struct ListFacts
{
    const char *name;
    QList<PoolFacts> pools;
    int minLength;
    int maxLength;
    const char *sample; // parts the list must hold, blank-separated
};

// What every list must hold: weights and sizes of its pools, lengths of its parts and a sample.
const ListFacts kLists[] = {
    {"equipment.prefix",
     {{100, 1161, false}},
     1,
     4,
     "魔 邪 破剑 神龙 暗影 八荒 启明 究极 望月 相思 古剑 黑差"},
    {"equipment.weapon.suffix",
     {{67, 42, true}, {3, 11, true}, {30, 1025, true}},
     1,
     3,
     "刀 光剑 魔法炮 狙击枪 圣刀 法剑 双刀"},
    {"equipment.armor.suffix",
     {{67, 33, true}, {3, 9, true}, {30, 307, true}},
     1,
     3,
     "盾 皮手套 T恤 肚兜 圣盾 布衣"},
    {"equipment.accessory.suffix",
     {{67, 17, true}, {3, 5, true}, {30, 114, true}},
     1,
     3,
     "戒 耳坠 扳指 圣戒 玉佩"},
    {"faction.prefix",
     {{100, 1115, false}},
     1,
     4,
     "魔 邪 破剑 神龙 暗影 银甲 狂涛 空之 弈棋 花满 落日 底阳"},
    {"faction.suffix", {{90, 84, true}, {10, 12, true}}, 1, 3, "宗 骑士团 教派 守护者"},
    {"item.pill.prefix",
     {{100, 479, false}},
     2,
     2,
     "练气 筑基 金丹 元婴 化神 万毒 醉仙 亵渎 忠诚 稳定 金银 光铸"},
    {"item.herb.prefix",
     {{100, 499, false}},
     2,
     2,
     "龙尾 月影 幽兰 龙血 铁木 戊土 十绝 秩序 蚀月 金银 魔骨 金瞳"},
    {"item.ore.prefix",
     {{100, 410, false}},
     2,
     2,
     "幽魂 星界 冰核 黑曜 泰坦 不朽 沼泽 光暗 深潜 寒铜 风絮 规则"},
    {"item.material.prefix",
     {{100, 555, false}},
     2,
     3,
     "灵魂 焦糖 暴雪 冰冻 呆萌 裂开 命运 宁神 脑机 粗磨 各色 形状"},
    {"item.pill.suffix",
     {{80, 12, true}, {18, 28, true}, {2, 8, true}},
     1,
     2,
     "丹 水 粉 玉液 仙散 灵膏"},
    {"item.herb.suffix",
     {{75, 13, true}, {20, 14, true}, {5, 10, true}},
     1,
     3,
     "菊 莲 曼陀罗 藕 莲花"},
    {"item.ore.suffix",
     {{60, 9, true}, {39, 36, true}, {1, 13, true}},
     1,
     3,
     "石 岩 精铁矿 元素 汞 火髓"},
    {"item.material.suffix",
     {{100, 539, false}},
     1,
     4,
     "锁 镜 髓 苔 瓶 牒 勺 齿轮 哑铃 火酒 酒曲 粘合剂"},
    {"monster.prefix",
     {{100, 823, false}},
     2,
     2,
     "烈火 变异 烈焰 圣魔 赤纹 混沌 不朽 流沙 闪现 蛇盘 天玄 邪恶"},
    {"monster.suffix",
     {{97, 495, false}, {3, 13, true}},
     1,
     4,
     "龙 兽 狼 牛 怪 电龙 冰人 血蝶 电马 毒魔 狗妖 骑士王 梼杌 鸟骑士"},
    {"skill.prefix",
     {{100, 947, false}},
     2,
     2,
     "火焰 烈焰 业火 冰火 烬灭 海啸 金戈 廉贞 裂隙 栖鸾 天玄 大时"},
    {"skill.suffix", {{90, 108, true}, {10, 25, true}}, 1, 3, "功 梦境 引 束缚术"},
    {"place.chinese.prefix",
     {{100, 860, false}},
     1,
     2,
     "冥 星 雷 云 剑 鹿 不灭 羊角 暖泉 千山 听雪 泾谷"},
    {"place.chinese.suffix",
     {{100, 423, false}},
     1,
     3,
     "河 峰 泽 县 城 道 地 之岛 炼狱 冥界 圣界 赤原"},
    {"place.western.prefix",
     {{100, 380, false}},
     2,
     6,
     "罗兰多 塞西尔 泰伦斯 阿尔伯特 弗雷德里克 奥德修斯 泰罗卡 尼古拉 索尼娅 阿伊莎 芬里尔 "
     "俄刻阿诺斯"},
    {"place.western.suffix", {{100, 97, true}}, 1, 3, "镇 堡 港口 修道院 葡萄园 浅湾"},
    {"personal.chinese.surname.man",
     {{60, 29, true}, {20, 35, true}, {10, 27, true}, {5, 47, true}, {3, 37, true}, {2, 44, true}},
     1,
     2,
     "李 高 诸葛 司徒 皇甫 邝 纳兰"},
    {"personal.chinese.surname.woman",
     {{60, 40, true}, {20, 24, true}, {10, 27, true}, {5, 28, true}, {3, 49, true}, {2, 50, true}},
     1,
     2,
     "李 洛 慕容 千 欧阳 司马 公子"},
    {"personal.chinese.given.man",
     {{100, 1082, false}},
     1,
     2,
     "仪 冰 玉 欣 贺 茂 灿 义康 江冉 临渊 书意 墨信"},
    {"personal.chinese.given.woman",
     {{100, 1396, false}},
     1,
     4,
     "黎 憬 曦 殇 离 羽 浅浅 曼香 凡梅 诗蕴 恨蝶 清歌"},
    {"personal.western.given.man",
     {{100, 382, false}},
     1,
     6,
     "乔 约伯 约押 约坦 约兰 以探 西拉 索耶 西奥多 安德烈 埃德加 阿尼色弗"},
    {"personal.western.given.woman",
     {{100, 325, false}},
     1,
     6,
     "琼 简 梅 艾玛 艾娃 玛丽 莉齐 佐伊 卡米尔 露西尔 瓦妮莎 梅塞德斯"},
    {"personal.western.surname",
     {{100, 346, false}},
     1,
     6,
     "杨 金 李 朗 肖 贝尔 诺兰 福布斯 巴克利 萨金特 霍华德 沃尔特斯"},
    {"personal.japanese.surname",
     {{100, 260, false}},
     1,
     3,
     "森 谷 林 泽 冈 田中 西村 今井 菊池 泽田 石桥 大泽"},
    {"personal.japanese.given.man",
     {{100, 237, false}},
     1,
     3,
     "苍 树 翼 新 律 浩 奏太 拓也 优希 和哉 拓真 健次郎"},
    {"personal.japanese.given.woman",
     {{100, 231, false}},
     1,
     3,
     "泉 梢 玲 怜 唯 心 柚希 千明 亚美 真帆 正子 菜摘"},
    {"personal.role.prefix",
     {{40, 463, false}},
     2,
     2,
     "轩辕 宇文 公孙 长孙 欧阳 热心 银扇 霜刃 权术 复生 谪仙 寂灭"},
    {"personal.role.suffix",
     {{100, 473, false}},
     1,
     3,
     "侯 子 王 皇 爷爷 九哥 石匠 帝君 圣僧 道尊 巨人 魔导师"},
};

// The only parts that may hold a letter outside the Chinese characters.
const QSet<QString> kLatinParts{QStringLiteral("T恤")};

QSet<QString> partsOf(const QString &list)
{
    QSet<QString> parts;
    for (const NamePool *pool : NamePools::instance().list(list))
        parts.unite(QSet<QString>(pool->names.cbegin(), pool->names.cend()));
    return parts;
}

int countOfLength(const QString &list, int length)
{
    int count = 0;
    for (const QString &part : partsOf(list))
        count += part.size() == length ? 1 : 0;
    return count;
}

bool isChineseCharacter(QChar c)
{
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
           (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF);
}

} // namespace

TEST(NamePoolsTest, EveryListHoldsItsPoolsWithTheirWeightsSizesLengthsAndSamples)
{
    const NamePools &pools = NamePools::instance();
    EXPECT_EQ(pools.problems(), QStringList());
    QStringList expectedNames;
    for (const ListFacts &facts : kLists)
        expectedNames.append(QString::fromUtf8(facts.name));
    EXPECT_EQ(pools.listNames(), expectedNames);

    for (const ListFacts &facts : kLists) {
        SCOPED_TRACE(facts.name);
        const NamePoolList &list = pools.list(QString::fromUtf8(facts.name));
        ASSERT_EQ(list.size(), facts.pools.size());
        int total = 0;
        for (int i = 0; i < list.size(); ++i) {
            const PoolFacts &want = facts.pools.at(i);
            EXPECT_EQ(list.at(i)->weight, want.weight);
            total += list.at(i)->weight;
            const int size = static_cast<int>(list.at(i)->names.size());
            if (want.exact) {
                EXPECT_EQ(size, want.size);
            } else {
                EXPECT_LE(std::abs(size - want.size), want.size * 5 / 100) << size << " parts";
            }
            for (const QString &part : list.at(i)->names) {
                EXPECT_GE(part.size(), facts.minLength) << part.toStdString();
                EXPECT_LE(part.size(), facts.maxLength) << part.toStdString();
            }
        }
        if (list.size() > 1) {
            EXPECT_EQ(total, 100);
        }
        const QSet<QString> parts = partsOf(QString::fromUtf8(facts.name));
        for (const QString &sample : QString::fromUtf8(facts.sample).split(u' '))
            EXPECT_TRUE(parts.contains(sample)) << sample.toStdString();
    }
}

TEST(NamePoolsTest, TheListsKeepWhatIsStatedOfThem)
{
    EXPECT_EQ(countOfLength(QStringLiteral("personal.chinese.given.man"), 1), 238);
    EXPECT_EQ(countOfLength(QStringLiteral("personal.chinese.given.woman"), 1), 274);
    EXPECT_EQ(countOfLength(QStringLiteral("personal.chinese.given.woman"), 4), 1);
    EXPECT_EQ(countOfLength(QStringLiteral("item.material.prefix"), 3), 22);
    EXPECT_EQ(countOfLength(QStringLiteral("item.material.suffix"), 1), 129);

    const auto overlap = [](const char *a, const char *b) {
        return static_cast<int>(
            partsOf(QString::fromUtf8(a)).intersect(partsOf(QString::fromUtf8(b))).size());
    };
    EXPECT_NEAR(overlap("faction.prefix", "equipment.prefix"), 1093, 1093 * 0.05);
    EXPECT_NEAR(overlap("monster.prefix", "skill.prefix"), 788, 788 * 0.05);

    // Role prefixes open with the compound surnames.
    const QStringList rolePrefixes =
        NamePools::instance().list(QStringLiteral("personal.role.prefix")).first()->names;
    EXPECT_EQ(rolePrefixes.mid(0, 5), strs({"轩辕", "宇文", "公孙", "长孙", "欧阳"}));

    // Equipment prefixes are mostly two characters.
    const int equipment = static_cast<int>(partsOf(QStringLiteral("equipment.prefix")).size());
    EXPECT_GT(countOfLength(QStringLiteral("equipment.prefix"), 2), equipment / 2);
}

TEST(NamePoolsTest, EveryPartIsSimplifiedChineseWithoutBlanksOrPunctuation)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> toSimplified(
        icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status));
    ASSERT_TRUE(U_SUCCESS(status));
    const NamePools &pools = NamePools::instance();
    QStringList traditional;
    QStringList foreign;
    for (const QString &list : pools.listNames()) {
        for (const NamePool *pool : pools.list(list)) {
            for (const QString &part : pool->names) {
                for (const QChar c : part) {
                    if (!isChineseCharacter(c) && !kLatinParts.contains(part))
                        foreign.append(part);
                }
                icu::UnicodeString text(reinterpret_cast<const UChar *>(part.utf16()),
                                        static_cast<int32_t>(part.size()));
                const icu::UnicodeString before = text;
                toSimplified->transliterate(text);
                if (text != before)
                    traditional.append(list + u' ' + part);
            }
        }
    }
    EXPECT_EQ(foreign, QStringList());
    EXPECT_EQ(traditional, QStringList());
}

TEST(NamePoolsTest, ABrokenLineIsReportedAndLeftOutWithoutHarmToTheRest)
{
    struct Case
    {
        const char *what;
        const char *line;
    };
    const Case cases[] = {
        {"weight of zero", "b\t0\t甲"},
        {"weight not a number", "b\tten\t甲"},
        {"two blanks in a row", "b\t5\t甲  乙"},
        {"a blank at the end", "b\t5\t甲 "},
        {"a part twice", "b\t5\t甲 乙 甲"},
        {"punctuation", "b\t5\t甲，乙"},
        {"a digit", "b\t5\t甲1"},
        {"no parts field", "b\t5"},
        {"a fourth field", "b\t5\t甲\t乙"},
        {"a composed pool without missing pairs", "b\t5\t@compose\t甲 乙\t丙"},
        {"a missing pair the pool cannot make", "b\t5\t@compose\t甲 乙\t丙\t甲丁"},
        {"a composed pair twice", "b\t5\t@compose\t甲 甲\t丙\t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = QByteArray("# pools\na\t100\t子 丑\n") + c.line + "\nz\t1\t寅\n";
        const NamePools pools = NamePools::parse(file);
        ASSERT_EQ(pools.problems().size(), 1) << pools.problems().join(u'\n').toStdString();
        EXPECT_TRUE(pools.problems().first().startsWith(QStringLiteral("line 3: ")));
        EXPECT_TRUE(pools.list(QStringLiteral("b")).isEmpty());
        EXPECT_EQ(pools.list(QStringLiteral("a")).first()->names, strs({"子", "丑"}));
        EXPECT_EQ(pools.list(QStringLiteral("z")).size(), 1);
    }
}

TEST(NamePoolsTest, ComposedPoolsExpandAndListRulesAreChecked)
{
    const NamePools composed = NamePools::parse("a\t100\t@compose\t圣 魔\t刀 剑 枪\t魔枪\r\n");
    EXPECT_EQ(composed.problems(), QStringList());
    EXPECT_EQ(composed.list(QStringLiteral("a")).first()->names,
              strs({"圣刀", "圣剑", "圣枪", "魔刀", "魔剑"}));

    const NamePools badTotal = NamePools::parse("a\t60\t子\na\t30\t丑\n");
    EXPECT_EQ(badTotal.problems(),
              QStringList{QStringLiteral("list a: the weights add up to 90, not 100")});
    EXPECT_EQ(badTotal.list(QStringLiteral("a")).size(), 2);

    const NamePools scattered = NamePools::parse("a\t60\t子\nb\t1\t丑\na\t40\t寅\n");
    ASSERT_EQ(scattered.problems().size(), 1);
    EXPECT_TRUE(scattered.problems().first().startsWith(QStringLiteral("line 3: ")));

    for (const QByteArray &junk :
         {QByteArray(), QByteArray("\xff\xfe\x00\t\t\n", 6), QByteArray("\t\t\t\n#\n\n")}) {
        const NamePools pools = NamePools::parse(junk);
        EXPECT_TRUE(pools.list(QStringLiteral("a")).isEmpty());
    }
}
