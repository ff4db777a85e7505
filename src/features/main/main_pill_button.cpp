#include "features/main/main_pill_button.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHeight = 26;
constexpr int kPadding = 12;
} // namespace

MainPillButton::MainPillButton(const QString &text, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_onTap(std::move(onTap))
{
    setObjectName(text);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QFont MainPillButton::textFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    return f;
}

QSize MainPillButton::sizeHint() const
{
    return QSize(QFontMetrics(textFont()).horizontalAdvance(m_text) + 2 * kPadding, kHeight);
}

void MainPillButton::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor back = colors.titleBarText;
    back.setAlphaF(m_pressed ? 0.24 : 0.12);
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(path, back);
    painter.setFont(textFont());
    painter.setPen(colors.titleBarText);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void MainPillButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    update();
}

void MainPillButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (tap && m_onTap)
        m_onTap();
}
