#pragma once

#include <QString>

class IdUtils
{
public:
    // A random UUID version 4 without hyphens: 32 lower-case hexadecimal digits. The id of
    // every new record, statistics row and copied file.
    static QString createUUID();
};
