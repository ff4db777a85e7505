#include "features/find/name/sub_pages/name_view_radio_group.h"

#include "core/extensions/num_unit_extension.h"
#include "features/find/name/sub_pages/name_view_title.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
int chipHeight()
{
    return qRound(NumUnitExtension::autoSize(28));
}
} // namespace

NameViewRadioGroup::NameViewRadioGroup(const QString &title, QStringList labels, int current,
                                       std::function<void(int)> onChange, int trailingSlots,
                                       QWidget *parent)
    : QWidget(parent)
    , m_title(makeNameViewTitle(title, this))
    , m_labels(std::move(labels))
    , m_current(current)
    , m_onChange(std::move(onChange))
    , m_trailingSlots(trailingSlots)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
    // The chips' labels are the application's text like the title above them.
    QvThemeSettings::watchTextScale(this, [this] { update(); });
}

int NameViewRadioGroup::chipTop() const
{
    return m_title->sizeHint().height() + kGap;
}

QSize NameViewRadioGroup::sizeHint() const
{
    return QSize(200, chipTop() + chipHeight());
}

QRect NameViewRadioGroup::chipRect(int index) const
{
    const int slots = qMax(1, static_cast<int>(m_labels.size()) + m_trailingSlots);
    const qreal each = (width() - kGap * (slots - 1)) / qreal(slots);
    return QRectF(index * (each + kGap), chipTop(), each, chipHeight()).toRect();
}

int NameViewRadioGroup::chipAt(QPointF position) const
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (chipRect(i).contains(position.toPoint()))
            return i;
    }
    return -1;
}

QFont NameViewRadioGroup::chipFont() const
{
    QFont font = this->font();
    QvPaint::setPixelSizeF(font, NumUnitExtension::autoSize(14) * QvThemeSettings::textScale());
    return font;
}

void NameViewRadioGroup::resizeEvent(QResizeEvent *)
{
    m_title->setGeometry(0, 0, width(), m_title->sizeHint().height());
}

void NameViewRadioGroup::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chipFont());
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF chip = QRectF(chipRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(chip, 4, 4);
        const bool on = i == m_current;
        if (on) {
            painter.fillPath(path, colours.theme);
            painter.setPen(colours.textFF);
        } else {
            painter.setPen(QPen(colours.borderCC, 1));
            painter.drawPath(path);
            painter.setPen(colours.text99);
        }
        painter.drawText(chip, Qt::AlignCenter, m_labels.at(i));
    }
}

void NameViewRadioGroup::mousePressEvent(QMouseEvent *event)
{
    m_pressed = chipAt(event->position());
    event->accept();
}

void NameViewRadioGroup::mouseReleaseEvent(QMouseEvent *event)
{
    const int chip = chipAt(event->position());
    const bool tapped = chip >= 0 && chip == m_pressed;
    m_pressed = -1;
    if (!tapped || chip == m_current)
        return;
    m_current = chip;
    update();
    if (m_onChange)
        m_onChange(chip);
}
