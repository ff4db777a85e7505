#include "features/find/name/name_tab_bar.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kLabelPadding = 16;
constexpr int kIndicator = 2;
} // namespace

NameTabBar::NameTabBar(QStringList labels, std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_onTap(std::move(onTap))
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
}

QFont NameTabBar::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(qRound(NumUnitExtension::autoSize(15.5)));
    return font;
}

void NameTabBar::setCurrentIndex(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    update();
}

QRect NameTabBar::tabRect(int index) const
{
    const QFontMetricsF metrics(labelFont());
    qreal x = 0;
    for (int i = 0; i < m_labels.size(); ++i) {
        const qreal w = metrics.horizontalAdvance(m_labels.at(i)) + 2 * kLabelPadding;
        if (i == index)
            return QRectF(x, 0, w, height()).toRect();
        x += w;
    }
    return {};
}

QSize NameTabBar::sizeHint() const
{
    const QRect last = tabRect(static_cast<int>(m_labels.size()) - 1);
    return QSize(last.right() + 1, kHeight);
}

int NameTabBar::tabAt(QPoint position) const
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (tabRect(i).contains(position))
            return i;
    }
    return -1;
}

void NameTabBar::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.fillRect(rect(), colours.cardFF);
    painter.setFont(labelFont());
    const QFontMetricsF metrics(labelFont());
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect tab = tabRect(i);
        const bool on = i == m_current;
        painter.setPen(on ? colours.theme : colours.text66);
        painter.drawText(tab, Qt::AlignCenter, m_labels.at(i));
        if (on) {
            const qreal w = metrics.horizontalAdvance(m_labels.at(i));
            painter.fillRect(
                QRectF(tab.center().x() + 0.5 - w / 2, height() - kIndicator, w, kIndicator),
                colours.theme);
        }
    }
}

void NameTabBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = tabAt(event->position().toPoint());
    event->accept();
}

void NameTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int tab = tabAt(event->position().toPoint());
    const bool tapped = tab >= 0 && tab == m_pressed;
    m_pressed = -1;
    if (tapped && m_onTap)
        m_onTap(tab);
}
