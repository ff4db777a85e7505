#pragma once

#include <QString>
#include <optional>

// Chapter and volume names in sequence ("第" + number + unit) and the scale of chart axes.
class NumberUtils
{
public:
    // The name after `name` in a sequence "第" + number + unit: the number is read from the
    // part before the first `unit` (every "第" dropped) as digits, else as Chinese numerals,
    // else 0; negatives count as 0. The next number is written the way the previous one was.
    static QString getNextName(const QString &name, const QString &unit);

    // Simplified Chinese numerals: 12 -> 十二, 101 -> 一百零一, 0 -> 零.
    static QString numberToChinese(double n);
    // The number that the whole text spells in Chinese numerals; none when any part of it is
    // not a numeral.
    static std::optional<double> chineseToNumber(const QString &text);

    // The power of ten by which a chart's axis maximum is scaled: 10^(n-1) where n is how many
    // times x can be divided by 10 while above 1; 0.1 for x <= 1 and for values that are not
    // finite numbers.
    static double getRank(double x);
};
