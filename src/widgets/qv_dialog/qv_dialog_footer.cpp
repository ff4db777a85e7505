#include "widgets/qv_dialog/qv_dialog_footer.h"

#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

static constexpr qreal kFooterRadius = 10;
static constexpr qreal kFooterFontSize = 15.5 * 0.95;

QvDialogFooterButton::QvDialogFooterButton(const QString &text, QColor QvBaseTheme::*colour,
                                           QvFooterCorners rounded, std::function<void()> onTap,
                                           QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(colour)
    , m_rounded(rounded)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    QvThemeSettings::watchTextScale(this, [this] { update(); });
}

QFont QvDialogFooterButton::textFont() const
{
    // The label follows the application's text scale, as the dialog's other texts do; the
    // footer keeps its height.
    QFont font = this->font();
    font.setPixelSize(qRound(kFooterFontSize * QvThemeSettings::textScale()));
    font.setWeight(QFont::Medium);
    return font;
}

QColor QvDialogFooterButton::textColor() const
{
    return QvThemeUtils::getColors(this).*m_colour;
}

void QvDialogFooterButton::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_pressed) {
        const QRectF r = rect();
        const qreal d = 2 * kFooterRadius;
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        if (static_cast<int>(m_rounded) & static_cast<int>(QvFooterCorners::BottomRight)) {
            path.lineTo(r.right(), r.bottom() - kFooterRadius);
            path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
        } else {
            path.lineTo(r.bottomRight());
        }
        if (static_cast<int>(m_rounded) & static_cast<int>(QvFooterCorners::BottomLeft)) {
            path.lineTo(r.left() + kFooterRadius, r.bottom());
            path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
        } else {
            path.lineTo(r.bottomLeft());
        }
        path.closeSubpath();
        painter.fillPath(path, colours.hoverF4);
    }
    painter.setFont(textFont());
    painter.setPen(colours.*m_colour);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void QvDialogFooterButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
    update();
}

void QvDialogFooterButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && rect().contains(event->position().toPoint()) && m_onTap) {
        event->accept();
        // The action may close the dialog and delete this button.
        const auto onTap = m_onTap;
        onTap();
    }
}

QvDialogFooter::QvDialogFooter(QList<QvDialogFooterButton *> buttons, qreal borderWidth,
                               QWidget *parent)
    : QWidget(parent)
    , m_buttons(std::move(buttons))
    , m_border(borderWidth)
{
    setFixedHeight(48);
    for (QvDialogFooterButton *button : std::as_const(m_buttons))
        button->setParent(this);
}

void QvDialogFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int n = static_cast<int>(m_buttons.size());
    if (n == 0)
        return;
    const int top = qCeil(m_border);
    const int dividers = n - 1;
    const int each = (width() - dividers) / n;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        const int w = i == n - 1 ? width() - x : each;
        m_buttons[i]->setGeometry(x, top, w, height() - top);
        x += w + 1;
    }
}

void QvDialogFooter::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), m_border), colours.dividerF4);
    const int n = static_cast<int>(m_buttons.size());
    for (int i = 0; i + 1 < n; ++i) {
        const QRect g = m_buttons[i]->geometry();
        painter.fillRect(QRect(g.right() + 1, qCeil(m_border), 1, height()), colours.dividerF4);
    }
}
