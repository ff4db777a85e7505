#include "core/utils/number_utils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(NumberUtilsTest, NextNameContinuesTheNumeralsOfThePreviousName)
{
    struct Case
    {
        const char16_t *name;
        const char16_t *unit;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"第三章", u"章", u"第四章"},
        {u"第9章", u"章", u"第10章"},
        {u"第九章", u"章", u"第十章"},
        {u"序章", u"章", u"第1章"},
        {u"", u"卷", u"第1卷"},
        {u"第十一章 归来", u"章", u"第十二章"},
        {u"第十九章", u"章", u"第二十章"},
        {u"第九十九章", u"章", u"第一百章"},
        {u"第一百章", u"章", u"第一百零一章"},
        {u"第一千零九章", u"章", u"第一千零一十章"},
        {u"第一百〇一章", u"章", u"第一百零二章"},
        {u"第99章：夜", u"章", u"第100章"},
        {u"第二卷", u"卷", u"第三卷"},
        {u"第-3章", u"章", u"第1章"},
        {u"第1.5章", u"章", u"第2.5章"},
        {u"楔子", u"章", u"第1章"},   // the unit does not occur: the whole name is read
        {u"第三卷", u"章", u"第1章"}, // 三卷 is not a number
        {u"第abc章", u"章", u"第1章"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberUtils::getNextName(QString::fromUtf16(c.name), QString::fromUtf16(c.unit)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.name).toStdString();
}

TEST(NumberUtilsTest, ChineseNumeralsUseZeroAndDropTheLeadingOne)
{
    const std::pair<double, const char16_t *> cases[] = {
        {0, u"零"},
        {1, u"一"},
        {10, u"十"},
        {11, u"十一"},
        {12, u"十二"},
        {19, u"十九"},
        {20, u"二十"},
        {100, u"一百"},
        {101, u"一百零一"},
        {110, u"一百一十"},
        {1000, u"一千"},
        {1001, u"一千零一"},
        {10010, u"一万零一十"},
        {100000, u"十万"},
    };
    for (const auto &[n, expected] : cases)
        EXPECT_EQ(NumberUtils::numberToChinese(n), QString::fromUtf16(expected)) << n;
}

TEST(NumberUtilsTest, ChineseNumeralsParseWholeTextsOnly)
{
    const std::pair<const char16_t *, double> numbers[] = {
        {u"十", 10},        {u"十二", 12},          {u"一十二", 12}, {u"一百零一", 101},
        {u"一百〇一", 101}, {u"一万零一十", 10010}, {u"零", 0},      {u"三", 3},
    };
    for (const auto &[text, expected] : numbers) {
        const auto parsed = NumberUtils::chineseToNumber(QString::fromUtf16(text));
        ASSERT_TRUE(parsed.has_value()) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(*parsed, expected) << QString::fromUtf16(text).toStdString();
    }
    for (const char16_t *junk : {u"", u"abc", u"十abc", u"章", u"三卷", u" "})
        EXPECT_FALSE(NumberUtils::chineseToNumber(QString::fromUtf16(junk)).has_value())
            << QString::fromUtf16(junk).toStdString();
}

TEST(NumberUtilsTest, ChineseNumeralsRoundTrip)
{
    for (int n = 0; n <= 2100; ++n) {
        const QString spelled = NumberUtils::numberToChinese(n);
        EXPECT_FALSE(spelled.contains(u'〇')) << n;
        const auto parsed = NumberUtils::chineseToNumber(spelled);
        ASSERT_TRUE(parsed.has_value()) << n << " " << spelled.toStdString();
        EXPECT_EQ(*parsed, n) << spelled.toStdString();
    }
}

TEST(NumberUtilsTest, RankIsTheScaleOfAnAxis)
{
    const std::pair<double, double> cases[] = {
        {50, 10},
        {100, 10},
        {101, 100},
        {5, 1},
        {1, 0.1},
        {0, 0.1},
        {-20, 0.1},
        {1.5, 1},
        {12'345, 10'000},
        {std::numeric_limits<double>::quiet_NaN(), 0.1},
        {std::numeric_limits<double>::infinity(), 0.1},
    };
    for (const auto &[x, expected] : cases)
        EXPECT_DOUBLE_EQ(NumberUtils::getRank(x), expected) << x;
}
