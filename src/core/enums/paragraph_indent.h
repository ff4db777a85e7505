#pragma once

#include <QStringList>

// The stored values of the setting "paragraphIndent", in their list order.
class ParagraphIndent
{
public:
    static QStringList getList()
    {
        return {QStringLiteral("zero"), QStringLiteral("two"), QStringLiteral("not")};
    }
};
