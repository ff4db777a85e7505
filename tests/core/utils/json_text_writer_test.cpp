#include "core/utils/json_text_writer.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using ordered_json = nlohmann::ordered_json;

QByteArray dumpOf(const QString &text)
{
    return QByteArray::fromStdString(ordered_json(text.toUtf8().toStdString()).dump());
}

QByteArray written(const QString &text)
{
    QByteArray out;
    JsonTextWriter(out).value(text);
    return out;
}

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text.append(QChar(unit));
    return text;
}
} // namespace

// Every text goes out exactly as the library's dump of its UTF-8 would.
TEST(JsonTextWriterTest, TextsAreEscapedAsTheLibraryDumpsThem)
{
    QString everyControl;
    for (char16_t c = 0; c < 0x20; ++c)
        everyControl.append(QChar(c));
    const struct
    {
        const char *what;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"plain", QStringLiteral("chapter one")},
        {"quotes and backslashes", QStringLiteral(R"(他说："走" \ "\"" \\n)")},
        {"every control character", everyControl},
        {"delete and C1 controls pass", units({0x7F, 0x80, 0x9F})},
        {"two- and three-byte forms", QStringLiteral("é ß Ω 中文 夜很长。")},
        {"line and paragraph separators", units({0x2028, u'a', 0x2029})},
        {"emoji and a flag", QStringLiteral("😀 👨‍👩‍👧 🇨🇳")},
        {"the last plane", units({0xDBFF, 0xDFFF})},
        {"unpaired high surrogate", units({u'a', 0xD83D, u'b'})},
        {"unpaired low surrogate", units({u'a', 0xDE00, u'b'})},
        {"reversed pair", units({0xDE00, 0xD83D})},
        {"high surrogate at the end", units({u'x', 0xD83D})},
        {"BOM and replacement", units({0xFEFF, 0xFFFD, 0xFFFF})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(written(c.text), dumpOf(c.text)) << c.what;

    // The forms themselves, written out, so that a change in the library cannot hide here.
    EXPECT_EQ(written(units({0x01, u'\b', u'\t', u'\n', 0x0B, u'\f', u'\r', 0x1F})),
              QByteArray(R"("\u0001\b\t\n\u000b\f\r\u001f")"));
    EXPECT_EQ(written(QStringLiteral("\"\\/")), QByteArray(R"("\"\\/")"));
    EXPECT_EQ(written(units({0x2028})), QByteArray("\"\xE2\x80\xA8\""));
    EXPECT_EQ(written(QStringLiteral("😀")), QByteArray("\"\xF0\x9F\x98\x80\""));
}

TEST(JsonTextWriterTest, LongTextsAcrossTheStagingBuffer)
{
    // Long enough to pass the writer's staging buffer several times, with escapes on its edge.
    QString text;
    for (int i = 0; i < 3'000; ++i)
        text += QStringLiteral("夜\n\"😀") + QChar(u'a' + i % 26);
    EXPECT_EQ(written(text), dumpOf(text));
}

TEST(JsonTextWriterTest, NestingNumbersAndCommasAsTheCompactDump)
{
    QByteArray out;
    JsonTextWriter writer(out);
    writer.beginObject();
    writer.key("empty object");
    writer.beginObject();
    writer.endObject();
    writer.key("empty list");
    writer.beginArray();
    writer.endArray();
    writer.key("numbers");
    writer.beginArray();
    for (qint64 n : {qint64(0), qint64(-1), qint64(1'700'000'000'123),
                     std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        writer.value(n);
    writer.endArray();
    writer.key("rows");
    writer.beginArray();
    for (int i = 0; i < 2; ++i) {
        writer.beginObject();
        writer.key("id");
        writer.value(QStringLiteral("a%1").arg(i));
        writer.key("seq");
        writer.value(qint64(i));
        writer.endObject();
    }
    writer.endArray();
    writer.endObject();

    ordered_json tree = ordered_json::object();
    tree["empty object"] = ordered_json::object();
    tree["empty list"] = ordered_json::array();
    tree["numbers"] = {0, -1, 1'700'000'000'123LL, std::numeric_limits<qint64>::max(),
                       std::numeric_limits<qint64>::min()};
    tree["rows"] = {{{"id", "a0"}, {"seq", 0}}, {{"id", "a1"}, {"seq", 1}}};
    EXPECT_EQ(out.toStdString(), tree.dump());
    EXPECT_EQ(out, QByteArray(R"({"empty object":{},"empty list":[],"numbers":[0,-1,)"
                              R"(1700000000123,9223372036854775807,-9223372036854775808],)"
                              R"("rows":[{"id":"a0","seq":0},{"id":"a1","seq":1}]})"));
}
