#pragma once

#include <QString>

class ClipboardUtils
{
public:
    // Puts text on the system clipboard as plain text; a failure is not reported.
    static void copy(const QString &text);
};
