#include "features/find/name/sub_pages/name_view_title.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_text.h"

QvText *makeNameViewTitle(const QString &title, QWidget *parent)
{
    auto *text = new QvText(title, parent);
    text->setFontSize(NumUnitExtension::autoSize(15));
    text->setFontWeight(QFont::Bold);
    text->setColorRole(&QvBaseTheme::text33);
    return text;
}
