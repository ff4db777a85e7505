#include "core/utils/color_utils.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace {
int channel(float value)
{
    return static_cast<int>(std::lround(value * 255.0)) & 0xff;
}
} // namespace

quint32 IntColorComponents::getValue(const QColor &color)
{
    return (quint32(intAlpha(color)) << 24) | (quint32(intRed(color)) << 16) |
           (quint32(intGreen(color)) << 8) | quint32(intBlue(color));
}

int IntColorComponents::intAlpha(const QColor &color)
{
    return channel(color.alphaF());
}

int IntColorComponents::intRed(const QColor &color)
{
    return channel(color.redF());
}

int IntColorComponents::intGreen(const QColor &color)
{
    return channel(color.greenF());
}

int IntColorComponents::intBlue(const QColor &color)
{
    return channel(color.blueF());
}

QColor ColorUtils::hexToColor(const QString &text)
{
    QString digits = text;
    digits.remove(u'#');
    if (digits.size() != 6 && digits.size() != 8)
        return QColor(Qt::white);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // toUInt accepts a sign and "0x"; only plain hexadecimal digits are a colour.
    for (const QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
            ok = false;
    }
    if (!ok)
        throw std::invalid_argument("not a hexadecimal colour: " + text.toStdString());
    return QColor::fromRgba(digits.size() == 6 ? (0xff000000u | value) : value);
}

QString ColorUtils::colorToHex(const QColor &color)
{
    return QStringLiteral("%1%2%3")
        .arg(IntColorComponents::intRed(color), 2, 16, QLatin1Char('0'))
        .arg(IntColorComponents::intGreen(color), 2, 16, QLatin1Char('0'))
        .arg(IntColorComponents::intBlue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}
