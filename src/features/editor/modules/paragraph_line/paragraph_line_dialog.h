#pragma once

#include <QString>

// The choice sheet of the blank-line setting ("段间空行").
class ParagraphLineDialog
{
public:
    ParagraphLineDialog() = delete;

    // A list sheet with one row per value; a tap stores it and closes the sheet.
    static void showSelectDialog();
    static QString paragraphLineTip();
    static QString description(int index);
};
