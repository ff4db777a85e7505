#include "features/reader/reader_text_style.h"

#include "widgets/qv_paint.h"

QFont ReaderTextStyle::font() const
{
    QFont font;
    QStringList families;
    if (!family.isEmpty())
        families.append(family);
    if (!fallbackFamily.isEmpty() && fallbackFamily != family)
        families.append(fallbackFamily);
    if (!families.isEmpty())
        font.setFamilies(families);
    QvPaint::setPixelSizeF(font, fontSize);
    font.setWeight(weight.weight);
    // Glyph positions must not depend on the device a page is painted on, or what was measured
    // would differ from what is shown.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
