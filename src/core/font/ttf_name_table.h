#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <stdexcept>

// A font file whose table directory or name table points outside the file. The whole reading
// fails: no partial name is taken from a damaged file.
class TtfFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the family name from the "name" table of a TrueType/OpenType file held in memory.
// Pure functions over the bytes: no file access, no state, safe on any thread. Every read is
// checked against the buffer and offsets are summed in 64 bits, so no input can read outside
// it or overflow.
class TtfNameTable
{
public:
    TtfNameTable() = delete;

    // The family name: of the name records with nameID 1 (family) or 4 (full name), the first
    // in language 2052 (Chinese, PRC), else 1028 (Chinese, Taiwan), else 1033 (English, US),
    // else the first decodable one; trimmed. Nothing when the file has no "name" table, no
    // usable record, or only names that are blank once trimmed. A font collection (".ttc")
    // starts with a collection header rather than a table directory and so gives nothing.
    // Throws TtfFormatError when a read falls outside the buffer.
    static std::optional<QString> parseFamilyName(QByteArrayView data);

    // Big-endian UTF-16: each pair of bytes is one code unit, high byte first. Nothing when the
    // length is odd (the last unit would be cut in half).
    static std::optional<QString> utf16beToString(QByteArrayView bytes);

    static constexpr quint16 languageChinesePrc = 2052;
    static constexpr quint16 languageChineseTaiwan = 1028;
    static constexpr quint16 languageEnglishUs = 1033;
};
