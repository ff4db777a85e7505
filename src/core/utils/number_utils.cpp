#include "core/utils/number_utils.h"

#include <QLocale>
#include <cmath>
#include <memory>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// ICU formatters are not meant to be shared between threads; one per thread, made on first
// use. Null when ICU has no Chinese spell-out rules.
const icu::RuleBasedNumberFormat *chineseSpellOut()
{
    thread_local std::unique_ptr<icu::RuleBasedNumberFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                                 icu::Locale("zh"), status);
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return format.get();
}

struct ParsedNumber
{
    double value = 0;
    bool isInteger = true;
};

// Digits as a writer types them: an integer with an optional sign, or a finite real.
std::optional<ParsedNumber> parseDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong integer = trimmed.toLongLong(&ok, 10);
    if (ok)
        return ParsedNumber{static_cast<double>(integer), true};
    const double real = trimmed.toDouble(&ok);
    if (ok && std::isfinite(real))
        return ParsedNumber{real, false};
    return std::nullopt;
}

// A real keeps a fractional part when written ("2.5", "3.0"), as the previous name had one.
QString writeDigits(double value, bool isInteger)
{
    if (isInteger && std::abs(value) < 9.0e15)
        return QString::number(static_cast<qlonglong>(value));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0";
    return text;
}

} // namespace

QString NumberUtils::getNextName(const QString &name, const QString &unit)
{
    const qsizetype unitAt = unit.isEmpty() ? -1 : name.indexOf(unit);
    QString part = unitAt < 0 ? name : name.left(unitAt);
    part.remove(u'第');

    ParsedNumber number{0, true};
    bool isChinese = false;
    if (const auto decimal = parseDecimal(part)) {
        number = *decimal;
    } else if (const auto chinese = chineseToNumber(part)) {
        number = {*chinese, std::floor(*chinese) == *chinese};
        isChinese = !part.isEmpty();
    }
    if (number.value < 0)
        number = {0, true};

    const double next = number.value + 1;
    const QString written = isChinese ? numberToChinese(next) : writeDigits(next, number.isInteger);
    return u"第" + written + unit;
}

QString NumberUtils::numberToChinese(double n)
{
    const icu::RuleBasedNumberFormat *format = chineseSpellOut();
    if (!format || !std::isfinite(n))
        return QString::number(n, 'g', QLocale::FloatingPointShortest);
    icu::UnicodeString spelled;
    format->format(n, spelled);
    QString text = fromIcu(spelled);
    text.replace(u'〇', u'零');
    if (text.startsWith(u"一十"))
        text.remove(0, 1);
    // A lone 零 is the number zero itself, not a trailing one.
    if (text.size() > 1 && text.endsWith(u'零'))
        text.chop(1);
    return text;
}

std::optional<double> NumberUtils::chineseToNumber(const QString &text)
{
    const icu::RuleBasedNumberFormat *format = chineseSpellOut();
    if (!format || text.isEmpty())
        return std::nullopt;
    const icu::UnicodeString source = toIcu(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(source, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double NumberUtils::getRank(double x)
{
    int n = 0;
    // Infinity would divide forever; it stops at once, like a value that is not a number.
    if (std::isfinite(x)) {
        while (x > 1) {
            x /= 10;
            ++n;
        }
    }
    return n - 1 >= 0 ? std::pow(10.0, n - 1) : 0.1;
}
