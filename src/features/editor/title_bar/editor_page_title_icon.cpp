#include "features/editor/title_bar/editor_page_title_icon.h"

#include "widgets/qv_svg.h"

#include <QHBoxLayout>
#include <QMouseEvent>

EditorPageTitleIcon::EditorPageTitleIcon(const QString &icon, int width, const QColor &colour,
                                         std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_picture(new QvSvg(icon))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("editorPageTitleIcon"));
    setFixedSize(width, kHeight);
    setCursor(Qt::PointingHandCursor);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(kSideInset, kVerticalInset, kSideInset, kVerticalInset);
    box->setSpacing(0);
    const bool vector = icon.endsWith(QStringLiteral(".svg"));
    m_picture->setFit(vector ? QvFit::Contain : QvFit::ScaleDown);
    m_picture->setColor(colour);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    box->addWidget(m_picture);
}

QRect EditorPageTitleIcon::iconBox() const
{
    return m_picture->geometry();
}

void EditorPageTitleIcon::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void EditorPageTitleIcon::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped && m_onTap)
        m_onTap();
}
