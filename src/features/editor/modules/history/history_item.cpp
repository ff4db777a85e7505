#include "features/editor/modules/history/history_item.h"

#include "core/utils/time_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

HistoryItem::HistoryItem(const History &history, int version, std::function<void()> onTap,
                         QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_title(new QvText(versionTitle(version)))
    , m_detail(new QvText(detailOf(history)))
{
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(8);
    auto *first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    m_title->setFontSize(12);
    m_title->setFontWeight(QFont::Bold);
    m_title->setColorRole(&QvBaseTheme::text33);
    first->addWidget(m_title, 1);
    auto *restore = new QvText(QStringLiteral("恢复"));
    restore->setFontSize(10);
    restore->setColorRole(&QvBaseTheme::theme);
    first->addWidget(restore, 0, Qt::AlignVCenter);
    column->addLayout(first);
    m_detail->setFontSize(11);
    m_detail->setColorRole(&QvBaseTheme::text99);
    column->addWidget(m_detail);
}

QString HistoryItem::versionTitle(int version)
{
    return QStringLiteral("版本") + QString::number(version);
}

QString HistoryItem::detailOf(const History &history)
{
    return TimeUtils::getFriendlyTime(history.createTime) + QStringLiteral("   ") +
           QString::number(history.getWordsNumBySetting()) + QStringLiteral("字");
}

void HistoryItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QvBaseTheme &colors = QvThemeUtils::getColors(this);
    if (m_pressed)
        painter.fillRect(rect(), colors.pressedEE);
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), colors.lineE8);
}

void HistoryItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void HistoryItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
