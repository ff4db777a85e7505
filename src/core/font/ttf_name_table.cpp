#include "core/font/ttf_name_table.h"

#include <QList>

namespace {

struct FontNameRecord
{
    quint16 languageId = 0;
    QString nameText;
};

// Bounds-checked big-endian reads. Positions are 64-bit so that a 32-bit table offset plus
// 16-bit record fields can never wrap around.
class NameTableReader
{
public:
    explicit NameTableReader(QByteArrayView data)
        : m_data(data)
    {}

    QByteArrayView bytes(quint64 at, quint64 length) const
    {
        const auto size = static_cast<quint64>(m_data.size());
        if (at > size || length > size - at)
            throw TtfFormatError("read outside the font file");
        return m_data.sliced(static_cast<qsizetype>(at), static_cast<qsizetype>(length));
    }

    quint16 u16(quint64 at) const
    {
        const QByteArrayView b = bytes(at, 2);
        return static_cast<quint16>((quint8(b[0]) << 8) | quint8(b[1]));
    }

    quint32 u32(quint64 at) const
    {
        const QByteArrayView b = bytes(at, 4);
        return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
               (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3]));
    }

private:
    QByteArrayView m_data;
};

constexpr quint64 tableDirectoryStart = 12;
constexpr quint64 tableRecordSize = 16;
constexpr quint64 nameHeaderSize = 6;
constexpr quint64 nameRecordSize = 12;

constexpr quint16 platformUnicode = 0;
constexpr quint16 platformWindows = 3;
constexpr quint16 nameIdFamily = 1;
constexpr quint16 nameIdFullName = 4;

const FontNameRecord *firstWithLanguage(const QList<FontNameRecord> &records, quint16 language)
{
    for (const FontNameRecord &record : records) {
        if (record.languageId == language)
            return &record;
    }
    return nullptr;
}

} // namespace

std::optional<QString> TtfNameTable::utf16beToString(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        *out++ = QChar(static_cast<char16_t>((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    return text;
}

std::optional<QString> TtfNameTable::parseFamilyName(QByteArrayView data)
{
    const NameTableReader reader(data);

    const quint16 numTables = reader.u16(4);
    std::optional<quint64> nameTable;
    for (quint64 i = 0; i < numTables; ++i) {
        const quint64 record = tableDirectoryStart + tableRecordSize * i;
        if (reader.bytes(record, 4) == QByteArrayView("name")) {
            nameTable = reader.u32(record + 8);
            break;
        }
    }
    if (!nameTable)
        return std::nullopt;

    const quint64 n = *nameTable;
    const quint16 count = reader.u16(n + 2);
    const quint64 storage = n + reader.u16(n + 4);

    QList<FontNameRecord> records;
    for (quint64 j = 0; j < count; ++j) {
        const quint64 record = n + nameHeaderSize + nameRecordSize * j;
        const quint16 nameId = reader.u16(record + 6);
        if (nameId != nameIdFamily && nameId != nameIdFullName)
            continue;
        const quint16 platformId = reader.u16(record);
        const quint16 languageId = reader.u16(record + 4);
        const quint16 length = reader.u16(record + 8);
        const quint16 offset = reader.u16(record + 10);
        const QByteArrayView raw = reader.bytes(storage + offset, length);

        std::optional<QString> text;
        if (platformId == platformUnicode || platformId == platformWindows)
            text = utf16beToString(raw);
        else
            text = QString::fromLatin1(raw);
        if (!text)
            continue;
        records.append({languageId, *std::move(text)});
    }

    const FontNameRecord *chosen = firstWithLanguage(records, languageChinesePrc);
    if (!chosen)
        chosen = firstWithLanguage(records, languageChineseTaiwan);
    if (!chosen)
        chosen = firstWithLanguage(records, languageEnglishUs);
    if (!chosen && !records.isEmpty())
        chosen = &records.first();
    if (!chosen)
        return std::nullopt;

    const QString name = chosen->nameText.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}
