#include "widgets/qv_flex.h"

#include "widgets/qv_geometry.h"

QvFlex::QvFlex(Qt::Orientation direction, const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent)
    , m_direction(direction)
    , m_layout(new QBoxLayout(
          direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setChildren(children);
}

void QvFlex::setChildren(const QList<QWidget *> &children)
{
    m_children = children;
    for (QWidget *child : children)
        child->setParent(this);
    rebuild();
}

void QvFlex::addChild(QWidget *child)
{
    child->setParent(this);
    m_children.append(child);
    rebuild();
}

void QvFlex::setMainAxisAlignment(QvMainAxisAlignment alignment)
{
    m_main = alignment;
    rebuild();
}

void QvFlex::setCrossAxisAlignment(QvCrossAxisAlignment alignment)
{
    m_cross = alignment;
    rebuild();
}

void QvFlex::setMainAxisSize(QvMainAxisSize size)
{
    m_size = size;
    rebuild();
}

void QvFlex::setPadding(const QMarginsF &padding)
{
    m_layout->setContentsMargins(padding.toMargins());
}

void QvFlex::rebuild()
{
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    const bool horizontal = m_direction == Qt::Horizontal;
    Qt::Alignment cross;
    switch (m_cross) {
    case QvCrossAxisAlignment::Start:
        cross = horizontal ? Qt::AlignTop : Qt::AlignLeft;
        break;
    case QvCrossAxisAlignment::End:
        cross = horizontal ? Qt::AlignBottom : Qt::AlignRight;
        break;
    case QvCrossAxisAlignment::Center:
        cross = horizontal ? Qt::AlignVCenter : Qt::AlignHCenter;
        break;
    case QvCrossAxisAlignment::Stretch:
        break;
    }
    bool anyFlex = false;
    for (QWidget *child : std::as_const(m_children))
        anyFlex = anyFlex || QvLayoutProps::flex(child) > 0;
    // Free space only exists for the main-axis alignment when no child takes it by flex.
    const bool distribute = !anyFlex && m_size == QvMainAxisSize::Max;
    const auto gap = [this](int weight) {
        m_layout->addStretch(weight);
    };
    if (distribute && (m_main == QvMainAxisAlignment::End || m_main == QvMainAxisAlignment::Center))
        gap(1);
    if (distribute && m_main == QvMainAxisAlignment::SpaceAround)
        gap(1);
    if (distribute && m_main == QvMainAxisAlignment::SpaceEvenly)
        gap(1);
    for (int i = 0; i < m_children.size(); ++i) {
        QWidget *child = m_children.at(i);
        m_layout->addWidget(child, QvLayoutProps::flex(child), cross);
        const bool last = i == m_children.size() - 1;
        if (distribute && !last) {
            if (m_main == QvMainAxisAlignment::SpaceBetween ||
                m_main == QvMainAxisAlignment::SpaceEvenly)
                gap(1);
            else if (m_main == QvMainAxisAlignment::SpaceAround)
                gap(2);
        }
    }
    if (distribute &&
        (m_main == QvMainAxisAlignment::Start || m_main == QvMainAxisAlignment::Center ||
         m_main == QvMainAxisAlignment::SpaceAround || m_main == QvMainAxisAlignment::SpaceEvenly))
        gap(1);
    m_layout->invalidate();
}
