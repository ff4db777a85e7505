#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtEndian>
#include <optional>

// Builders for small font files: a table directory with a "name" table and nothing else that
// matters, so that each case shows exactly the bytes it is about.
namespace FontFixture {

struct NameRecord
{
    quint16 platformId = 3;
    quint16 encodingId = 1;
    quint16 languageId = 1033;
    quint16 nameId = 1;
    QByteArray bytes;
};

inline QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

inline NameRecord windowsName(quint16 language, const QString &text, quint16 nameId = 1)
{
    return {3, 1, language, nameId, utf16be(text)};
}

inline void put16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

inline void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value >> 16));
    put16(out, quint16(value & 0xFFFF));
}

inline void set16(QByteArray &data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

inline void set32(QByteArray &data, qsizetype at, quint32 value)
{
    set16(data, at, quint16(value >> 16));
    set16(data, at + 2, quint16(value & 0xFFFF));
}

// Offsets of interest in a file from buildFont().
constexpr qsizetype numTablesAt = 4;
constexpr qsizetype nameRecordAt = 12 + 16; // the "name" entry is the second table record
constexpr qsizetype nameTableAt = 12 + 16 * 2;
inline qsizetype nameRecordField(int j, int field)
{
    return nameTableAt + 6 + 12 * j + field;
}

// An sfnt with two table records, "head" (pointing nowhere useful) and "name", followed by
// the name table with the records in the given order and their strings.
inline QByteArray buildFont(const QList<NameRecord> &records)
{
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, 2);
    put16(out, 32);
    put16(out, 1);
    put16(out, 0);
    out.append("head", 4);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    out.append("name", 4);
    put32(out, 0);
    put32(out, quint32(nameTableAt));
    put32(out, 0); // length, filled below

    QByteArray storage;
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(records.size()));
    put16(table, quint16(6 + 12 * records.size()));
    for (const NameRecord &r : records) {
        put16(table, r.platformId);
        put16(table, r.encodingId);
        put16(table, r.languageId);
        put16(table, r.nameId);
        put16(table, quint16(r.bytes.size()));
        put16(table, quint16(storage.size()));
        storage.append(r.bytes);
    }
    table.append(storage);
    set32(out, nameRecordAt + 12, quint32(table.size()));
    out.append(table);
    return out;
}

// The start of a font collection: "ttcf", version 1.0, one font whose table directory follows.
inline QByteArray buildCollectionHeader()
{
    QByteArray out("ttcf", 4);
    put16(out, 1);
    put16(out, 0);
    put32(out, 1);
    put32(out, 16);
    out.append(buildFont({windowsName(1033, QStringLiteral("Collected"))}));
    return out;
}

// Writes bytes to path and then sets the file's size (zeros beyond the bytes), so that a
// font of exactly the size a rule is about holds a valid table at its start.
inline bool writeFontFile(const QString &path, const QByteArray &bytes,
                          std::optional<qint64> size = std::nullopt)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !size || file.resize(*size);
}

} // namespace FontFixture
