#include "features/find/stat/stat_texts.h"

#include "widgets/qv_text.h"

QvText *StatTexts::chartTitle(const QString &text)
{
    auto *title = new QvText(text);
    title->setFontSize(kTitleSize);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    title->setBoxPadding(QMarginsF(14, 10, 0, 10));
    return title;
}
