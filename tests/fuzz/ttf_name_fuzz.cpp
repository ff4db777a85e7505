// libFuzzer target for the name-table reader: any bytes either give a trimmed, non-empty
// family, nothing, or TtfFormatError; never a crash, a read outside the buffer or another
// exception. Built with clang only (see CMakeLists.txt in this folder).
#include "core/font/ttf_name_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const std::optional<QString> name = TtfNameTable::parseFamilyName(bytes);
        if (name && (name->isEmpty() || *name != name->trimmed()))
            std::abort();
    } catch (const TtfFormatError &) {
    }

    const std::optional<QString> text = TtfNameTable::utf16beToString(bytes);
    if (text.has_value() != (size % 2 == 0) || (text && text->size() != qsizetype(size / 2)))
        std::abort();
    return 0;
}
