#include "widgets/qv_theme/qv_base_theme.h"

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

QColor withAlpha(QRgb rgb, qreal alpha)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QColor blend(const QColor &a, const QColor &b, qreal t)
{
    const auto mix = [t](float x, float y) {
        return x + (y - x) * static_cast<float>(t);
    };
    QColor out;
    out.setRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                mix(a.alphaF(), b.alphaF()));
    return out;
}

} // namespace

QvLightTheme::QvLightTheme(const QString &name, const QColor &themeColour)
{
    this->name = name;
    isDark = false;
    theme = themeColour;
    titleBarBg = themeColour;
    titleBarText = argb(0xFFFFFFFF);
    text00 = argb(0xFF000000);
    text33 = argb(0xFF333333);
    text66 = argb(0xFF666666);
    grey80 = argb(0xFF808080);
    text99 = argb(0xFF999999);
    textAA = argb(0xFFAAAAAA);
    textC7 = argb(0xFFC7C7C7);
    danger = argb(0xFFF55B5C);
    textFF = argb(0xFFFFFFFF);
    hintC8 = argb(0xFFC8C8C8);
    linkBlue = argb(0xFF009BEE);
    blockF4 = argb(0xFFF4F6F9);
    buttonEE = argb(0xFFEEEEEE);
    pageF7 = argb(0xFFF5F6F9);
    cardFF = argb(0xFFFFFFFF);
    barBgBB = argb(0xBBFFFFFF);
    barIcon66 = argb(0xFF666666);
    barBorder22 = argb(0x22AAAAAA);
    dividerF4 = argb(0xFFF4F4F4);
    borderE0 = argb(0xFFE0E0E0);
    lineE8 = argb(0xFFE8E8E8);
    borderCC = argb(0xFFCCCCCC);
    hoverF4 = argb(0xFFF4F4F4);
    pressedEE = argb(0xFFEEEEEE);
    opacity = 1.0;
    shadow = withAlpha(0xFF091844, 0.05);
}

QvDarkTheme::QvDarkTheme()
{
    name = QStringLiteral("深色模式");
    isDark = true;
    theme = argb(0xFF129B78);
    titleBarBg = argb(0xFF212229);
    titleBarText = argb(0xFFCCCCCC);
    text00 = argb(0xFFBBBBBB);
    text33 = argb(0xFFB0B0B0);
    text66 = argb(0xFFAAAAAA);
    grey80 = argb(0xFF808080);
    text99 = argb(0xFF888888);
    textAA = argb(0xFF999999);
    textC7 = argb(0xFF777777);
    danger = argb(0xFFDB3B3B);
    textFF = argb(0xFFEEEEEE);
    hintC8 = argb(0xFF777777);
    linkBlue = argb(0xFF009BEE);
    blockF4 = argb(0xFF1E1F21);
    buttonEE = argb(0xFF444444);
    pageF7 = argb(0xFF15161A);
    cardFF = argb(0xFF212229);
    barBgBB = argb(0x80333333);
    barIcon66 = argb(0xFFDDDDDD);
    barBorder22 = argb(0x22666666);
    dividerF4 = argb(0xFF3B3B3B);
    borderE0 = argb(0xFF666666);
    lineE8 = argb(0xFF555555);
    borderCC = argb(0xFF999999);
    hoverF4 = argb(0xFF555555);
    pressedEE = argb(0xFF555555);
    opacity = 0.9;
    shadow = withAlpha(0xFFFFFFFF, 0.06);
}

QPalette QvBaseTheme::themeData() const
{
    QPalette palette;
    const QColor text = isDark ? text33 : text00;
    // Disabled looks like active: the navigator disables covered routes to block their input,
    // and a page under a dialog must not change its colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, pageF7);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, cardFF);
        palette.setColor(group, QPalette::AlternateBase, blockF4);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, blockF4);
        palette.setColor(group, QPalette::ButtonText, text33);
        palette.setColor(group, QPalette::Highlight, theme);
        palette.setColor(group, QPalette::HighlightedText, textFF);
        palette.setColor(group, QPalette::PlaceholderText, hintC8);
        palette.setColor(group, QPalette::Link, linkBlue);
        palette.setColor(group, QPalette::ToolTipBase, cardFF);
        palette.setColor(group, QPalette::ToolTipText, text33);
        palette.setColor(group, QPalette::Mid, borderCC);
        palette.setColor(group, QPalette::Dark, borderE0);
        palette.setColor(group, QPalette::Light, cardFF);
    }
    return palette;
}

QvBaseTheme QvBaseTheme::lerp(const QvBaseTheme &other, qreal t) const
{
    QvBaseTheme fresh =
        isDark ? QvBaseTheme(QvDarkTheme()) : QvBaseTheme(QvLightTheme(name, theme));
    fresh.theme = blend(theme, other.theme, t);
    fresh.titleBarBg = blend(titleBarBg, other.titleBarBg, t);
    fresh.text00 = blend(text00, other.text00, t);
    fresh.text33 = blend(text33, other.text33, t);
    fresh.pageF7 = blend(pageF7, other.pageF7, t);
    fresh.cardFF = blend(cardFF, other.cardFF, t);
    fresh.hoverF4 = blend(hoverF4, other.hoverF4, t);
    return fresh;
}
