#pragma once

#include <QString>

// What a phrase may be: 1 to 20 characters, counted in UTF-16 code units as every text length
// of the editor is; blanks and duplicates are allowed.
class QuickWordsRule final
{
public:
    QuickWordsRule() = delete;

    static constexpr qsizetype kMaxLength = 20;

    // The refusal to show for text, or "" when it may be stored.
    static QString check(const QString &text)
    {
        if (text.isEmpty())
            return QStringLiteral("请输入短语");
        if (text.size() > kMaxLength)
            return QStringLiteral("字数超限，限20个字符");
        return {};
    }
};
