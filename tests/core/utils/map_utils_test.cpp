#include "core/utils/map_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
const char *const sample = R"({"t": true, "f": false, "sTrue": "true", "sFalse": "false",
    "one": 1, "zero": 0, "two": 2, "sOne": "1", "real": 1.5, "nil": null,
    "name": "书名", "count": 42})";
}

TEST(MapUtilsTest, ReadBoolIsLenientAndNeverThrows)
{
    const auto json = nlohmann::ordered_json::parse(sample);
    const QVariantMap variant = QJsonDocument::fromJson(sample).object().toVariantMap();
    const struct
    {
        const char *key;
        bool expected;
    } cases[] = {
        {"t", true},     {"f", false},    {"sTrue", true}, {"sFalse", false},
        {"one", true},   {"zero", false}, {"two", false},  {"sOne", false},
        {"real", false}, {"nil", false},  {"name", false}, {"missing", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MapUtils::readBool(json, c.key), c.expected) << "json " << c.key;
        EXPECT_EQ(MapUtils::readBool(variant, QString::fromLatin1(c.key)), c.expected)
            << "variant " << c.key;
    }
    EXPECT_FALSE(MapUtils::readBool(nlohmann::json::array(), "t"));
}

TEST(MapUtilsTest, ReadIntAndReadStrGiveDefaultsAndRefuseOtherTypes)
{
    const auto json = nlohmann::json::parse(sample);
    const QVariantMap variant = QJsonDocument::fromJson(sample).object().toVariantMap();

    EXPECT_EQ(MapUtils::readInt(json, "count"), 42);
    EXPECT_EQ(MapUtils::readInt(json, "missing"), 0);
    EXPECT_EQ(MapUtils::readInt(json, "nil", 7), 7);
    EXPECT_THROW(MapUtils::readInt(json, "name"), MapReadError);
    EXPECT_EQ(MapUtils::readStr(json, "name"), QStringLiteral("书名"));
    EXPECT_EQ(MapUtils::readStr(json, "missing", QStringLiteral("默认")), QStringLiteral("默认"));
    EXPECT_EQ(MapUtils::readStr(json, "nil"), QString());
    EXPECT_THROW(MapUtils::readStr(json, "count"), MapReadError);

    EXPECT_EQ(MapUtils::readInt(variant, QStringLiteral("count")), 42);
    EXPECT_EQ(MapUtils::readInt(variant, QStringLiteral("nil"), 7), 7);
    EXPECT_THROW(MapUtils::readInt(variant, QStringLiteral("name")), MapReadError);
    EXPECT_EQ(MapUtils::readStr(variant, QStringLiteral("name")), QStringLiteral("书名"));
    EXPECT_EQ(MapUtils::readStr(variant, QStringLiteral("missing")), QString());
    EXPECT_THROW(MapUtils::readStr(variant, QStringLiteral("count")), MapReadError);
}
