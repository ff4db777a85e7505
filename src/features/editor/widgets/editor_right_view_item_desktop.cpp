#include "features/editor/widgets/editor_right_view_item_desktop.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

EditorRightViewItemDesktop::EditorRightViewItemDesktop(const QString &label, QWidget *child,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_caption(new QvText(label))
    , m_child(child)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 4);
    column->setSpacing(6);
    m_caption->setFontSize(NumUnitExtension::autoSize(13));
    m_caption->setColorRole(&QvBaseTheme::text33);
    m_caption->setTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(m_caption);
    if (m_child)
        column->addWidget(m_child);
}
