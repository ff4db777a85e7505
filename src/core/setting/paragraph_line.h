#pragma once

#include "core/enums/paragraph_line_type.h"
#include "core/setting/setting.h"

// The blank lines layout tidying leaves between paragraphs.
class ParagraphLine
{
public:
    ParagraphLine() = delete;
    static Setting<ParagraphLineType> &setting();
};
