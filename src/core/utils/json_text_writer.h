#pragma once

#include <QByteArray>
#include <QStringView>
#include <vector>

// Writes compact JSON text straight into a byte array, without building a tree first: for
// bodies of tens of megabytes, where a tree costs more than the text itself. The bytes are
// those of nlohmann's dump() with no indent: keys in the order they are written, UTF-8 as it
// is, only '"', '\\' and the control characters below U+0020 escaped ("\b", "\f", "\n", "\r",
// "\t", else "\u00xx" in lower case), integers in plain decimal. A text is written as
// QString::toUtf8 gives it, so an unpaired surrogate comes out as Qt encodes it.
class JsonTextWriter final
{
public:
    explicit JsonTextWriter(QByteArray &out)
        : m_out(out)
    {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // The next value belongs to this key of the open object.
    void key(const char *name);
    void value(QStringView text);
    void value(qint64 number);

private:
    void open(char bracket);
    void close(char bracket);
    // The comma before every element but the first; a value after a key needs none.
    void separate();
    void appendEscaped(QStringView text);

    QByteArray &m_out;
    // Per open object or array: whether it already holds an element.
    std::vector<bool> m_filled;
    bool m_afterKey = false;
};
