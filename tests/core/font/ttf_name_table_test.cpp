#include "core/font/ttf_utils.h"
#include "font_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace FontFixture;

namespace {

std::optional<QString> parse(const QByteArray &data)
{
    return TtfUtils::parseFontNameFromBytes(data);
}

} // namespace

TEST(TtfNameTableTest, ReadsTheFamilyOfInstalledFonts)
{
    struct Case
    {
        const char *path;
        std::optional<QString> family;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", QStringLiteral("DejaVu Sans")},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", QStringLiteral("DejaVu Serif")},
        {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
         QStringLiteral("Nimbus Sans")},
        // Collections start with their own header: no name, the scan uses the base name.
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", std::nullopt},
    };
    int tested = 0;
    for (const Case &c : cases) {
        QFile file(QString::fromUtf8(c.path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++tested;
        EXPECT_EQ(parse(file.readAll()), c.family) << c.path;
    }
    if (tested == 0)
        GTEST_SKIP() << "none of the fonts is installed";
}

TEST(TtfNameTableTest, ChoosesTheRecordByLanguage)
{
    const QString zh = QStringLiteral("思源黑体");
    const QString tw = QStringLiteral("思源黑體");
    const QString en = QStringLiteral("Source Han Sans");
    struct Case
    {
        const char *what;
        QList<NameRecord> records;
        std::optional<QString> expected;
    };
    const QList<Case> cases = {
        {"Chinese (PRC) wins over an earlier English name",
         {windowsName(1033, en), windowsName(2052, zh)},
         zh},
        {"Taiwan when there is no PRC name", {windowsName(1033, en), windowsName(1028, tw)}, tw},
        {"PRC over Taiwan", {windowsName(1028, tw), windowsName(2052, zh)}, zh},
        {"English over other languages",
         {windowsName(1041, QStringLiteral("源ノ角")), windowsName(1033, en)},
         en},
        {"the first record of other languages",
         {windowsName(1041, QStringLiteral("A")), windowsName(1036, QStringLiteral("B"))},
         QStringLiteral("A")},
        {"the full name (4) counts like the family (1)",
         {windowsName(2052, zh, 4), windowsName(1033, en, 1)},
         zh},
        {"other name ids are ignored",
         {windowsName(2052, QStringLiteral("常规"), 2), windowsName(1033, en)},
         en},
        {"first of two PRC names",
         {windowsName(2052, zh), windowsName(2052, QStringLiteral("X"))},
         zh},
        {"trimmed",
         {windowsName(1033, QStringLiteral("  Padded Sans \t"))},
         QStringLiteral("Padded Sans")},
        {"Unicode platform decodes UTF-16", {{0, 3, 2052, 1, utf16be(zh)}}, zh},
        {"Macintosh platform decodes one byte per character",
         {{1, 0, 0, 1, QByteArray("Caf\xe9 Sans")}},
         QStringLiteral("Café Sans")},
        {"an odd UTF-16 length skips only that record",
         {{3, 1, 2052, 1, utf16be(zh).chopped(1)}, windowsName(1033, en)},
         en},
        {"no usable record", {windowsName(1033, en, 2)}, std::nullopt},
        {"a name that is blank once trimmed gives nothing",
         {windowsName(2052, QStringLiteral("  "))},
         std::nullopt},
        {"no records at all", {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(buildFont(c.records)), c.expected) << c.what;
}

TEST(TtfNameTableTest, WithoutNameTableOrAsCollectionGivesNothing)
{
    QByteArray noName = buildFont({windowsName(1033, QStringLiteral("Hidden"))});
    noName.replace(nameRecordAt, 4, "post");
    EXPECT_EQ(parse(noName), std::nullopt);

    // Only the first numTables records are searched.
    QByteArray oneTable = buildFont({windowsName(1033, QStringLiteral("Hidden"))});
    set16(oneTable, numTablesAt, 1);
    EXPECT_EQ(parse(oneTable), std::nullopt);

    EXPECT_EQ(parse(buildCollectionHeader()), std::nullopt);
}

TEST(TtfNameTableTest, AnyReadOutsideTheFileFailsTheWholeParse)
{
    const QByteArray valid = buildFont({windowsName(1033, QStringLiteral("Good Name")),
                                        windowsName(2052, QStringLiteral("好名字"))});
    ASSERT_EQ(parse(valid), QStringLiteral("好名字"));

    struct Case
    {
        const char *what;
        QByteArray data;
    };
    QList<Case> cases;
    cases.append({"empty file", QByteArray()});
    cases.append({"truncated header", valid.left(5)});
    cases.append({"directory cut short", valid.left(nameRecordAt + 10)});
    {
        // No "name" record among the ones present, and more records claimed than exist.
        QByteArray d = valid.left(nameRecordAt);
        set16(d, numTablesAt, 40);
        cases.append({"numTables beyond the file", d});
    }
    {
        QByteArray d = valid;
        set32(d, nameRecordAt + 8, quint32(valid.size()));
        cases.append({"name offset at the end of the file", d});
    }
    {
        QByteArray d = valid;
        set32(d, nameRecordAt + 8, 0xFFFFFFFFu);
        cases.append({"name offset near 4 GiB", d});
    }
    {
        QByteArray d = valid;
        set16(d, nameTableAt + 2, 0xFFFF);
        cases.append({"more name records than the file holds", d});
    }
    {
        QByteArray d = valid;
        set16(d, nameRecordField(1, 8), 0xFFFE);
        cases.append({"string length beyond the file", d});
    }
    {
        QByteArray d = valid;
        set16(d, nameRecordField(1, 10), 0xFFFF);
        cases.append({"string offset beyond the file", d});
    }
    {
        QByteArray d = valid;
        set16(d, nameTableAt + 4, 0xFFFF);
        cases.append({"string storage beyond the file", d});
    }
    {
        // The English record comes first and is fine; the damaged one still fails the parse.
        QByteArray d = valid;
        set16(d, nameRecordField(1, 8), quint16(valid.size()));
        cases.append({"a later damaged record", d});
    }
    cases.append({"string storage cut short", valid.chopped(1)});

    for (const Case &c : cases)
        EXPECT_THROW(parse(c.data), TtfFormatError) << c.what;
}

TEST(TtfNameTableTest, Utf16beToString)
{
    EXPECT_EQ(TtfUtils::utf16beToString(QByteArray("\x9e\xd1\x4f\x53", 4)), QStringLiteral("黑体"));
    EXPECT_EQ(TtfUtils::utf16beToString(QByteArray("\x00\x41", 2)), QStringLiteral("A"));
    EXPECT_EQ(TtfUtils::utf16beToString(QByteArray()), QString());
    EXPECT_EQ(TtfUtils::utf16beToString(QByteArray("\x00\x41\x00", 3)), std::nullopt);
    // A surrogate pair stays one character.
    EXPECT_EQ(TtfUtils::utf16beToString(QByteArray("\xd8\x40\xdc\x0b", 4)),
              QString::fromUcs4(U"\U0002000B"));
}
