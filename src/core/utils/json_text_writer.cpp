#include "core/utils/json_text_writer.h"

#include <QString>
#include <charconv>

namespace {
// Bytes are gathered here and appended in pieces, so the output grows by its own doubling
// rather than by one reservation per text.
class Staging
{
public:
    explicit Staging(QByteArray &out)
        : m_out(out)
    {}
    ~Staging() { flush(); }

    // Room for the longest piece one UTF-16 unit can make ("\u00xx", or four bytes of a pair).
    void ensureRoom()
    {
        if (m_used > sizeof m_buffer - 8)
            flush();
    }
    void put(char c) { m_buffer[m_used++] = c; }
    void put(const QByteArray &bytes)
    {
        flush();
        m_out.append(bytes);
    }

private:
    void flush()
    {
        m_out.append(m_buffer, qsizetype(m_used));
        m_used = 0;
    }

    QByteArray &m_out;
    char m_buffer[4096];
    std::size_t m_used = 0;
};

void putControl(Staging &out, char16_t unit)
{
    static constexpr char hex[] = "0123456789abcdef";
    // The short forms of nlohmann's escaping; every other control character as "\u00xx".
    static constexpr char shortForm[0x20] = {0, 0, 0, 0, 0, 0, 0, 0, 'b', 't', 'n', 0, 'f', 'r'};
    out.put('\\');
    if (shortForm[unit]) {
        out.put(shortForm[unit]);
        return;
    }
    for (char c : {'u', '0', '0', hex[unit >> 4], hex[unit & 0xF]})
        out.put(c);
}
} // namespace

void JsonTextWriter::key(const char *name)
{
    separate();
    m_out.append('"');
    m_out.append(name);
    m_out.append("\":", 2);
    m_afterKey = true;
}

void JsonTextWriter::value(QStringView text)
{
    separate();
    m_out.append('"');
    appendEscaped(text);
    m_out.append('"');
}

void JsonTextWriter::value(qint64 number)
{
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_out.append(digits, qsizetype(end - digits));
}

void JsonTextWriter::open(char bracket)
{
    separate();
    m_out.append(bracket);
    m_filled.push_back(false);
}

void JsonTextWriter::close(char bracket)
{
    Q_ASSERT(!m_filled.empty());
    m_filled.pop_back();
    m_out.append(bracket);
}

void JsonTextWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_filled.empty())
        return;
    if (m_filled.back())
        m_out.append(',');
    m_filled.back() = true;
}

void JsonTextWriter::appendEscaped(QStringView text)
{
    Staging out(m_out);
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    while (unit != end) {
        out.ensureRoom();
        const char16_t c = *unit++;
        if (c < 0x80) {
            if (c < 0x20) {
                putControl(out, c);
            } else {
                if (c == u'"' || c == u'\\')
                    out.put('\\');
                out.put(char(c));
            }
        } else if (c < 0x800) {
            out.put(char(0xC0 | (c >> 6)));
            out.put(char(0x80 | (c & 0x3F)));
        } else if (!QChar::isSurrogate(c)) {
            out.put(char(0xE0 | (c >> 12)));
            out.put(char(0x80 | ((c >> 6) & 0x3F)));
            out.put(char(0x80 | (c & 0x3F)));
        } else if (QChar::isHighSurrogate(c) && unit != end && QChar::isLowSurrogate(*unit)) {
            const char32_t code = QChar::surrogateToUcs4(c, *unit++);
            out.put(char(0xF0 | (code >> 18)));
            out.put(char(0x80 | ((code >> 12) & 0x3F)));
            out.put(char(0x80 | ((code >> 6) & 0x3F)));
            out.put(char(0x80 | (code & 0x3F)));
        } else {
            // An unpaired surrogate: whatever Qt's own encoder makes of it, as the tree did.
            out.put(QStringView(&c, 1).toUtf8());
        }
    }
}
