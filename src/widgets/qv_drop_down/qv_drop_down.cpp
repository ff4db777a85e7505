#include "widgets/qv_drop_down/qv_drop_down.h"

#include "core/utils/async_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int rowHeight = 28;
constexpr int maxListHeight = 300;
} // namespace

QvDropDown::QvDropDown(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(30);
    setCursor(Qt::PointingHandCursor);
}

void QvDropDown::setEntries(QList<Entry> entries)
{
    m_entries = std::move(entries);
    if (m_selected && *m_selected >= m_entries.size())
        m_selected.reset();
    update();
}

void QvDropDown::setSelected(std::optional<int> index)
{
    m_selected = index && *index >= 0 && *index < m_entries.size() ? index : std::nullopt;
    update();
}

void QvDropDown::setOnChanged(std::function<void(int)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

QString QvDropDown::shownText() const
{
    return m_selected ? m_entries.at(*m_selected).shortLabel : QString();
}

void QvDropDown::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.borderCC, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QFont font = this->font();
    QvPaint::setPixelSizeF(font, 12.5);
    p.setFont(font);
    p.setPen(colors.text33);
    const QRectF text = QRectF(rect()).adjusted(8, 0, -22, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, text.width()));
    p.setPen(QPen(colors.text99, 1.4));
    const QPointF c(width() - 12, height() / 2.0);
    p.drawPolyline(QPolygonF{c + QPointF(-4, -2), c + QPointF(0, 2), c + QPointF(4, -2)});
}

void QvDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openList();
}

void QvDropDown::openList()
{
    if (PopupUtils::isOpen() || m_entries.isEmpty())
        return;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    m_rows.clear();
    QPointer<QvDropDown> self(this);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *row = new QvText(m_entries.at(i).label, content);
        row->setFontSize(12.5);
        row->setBoxHeight(rowHeight);
        row->setBoxPadding(QMarginsF(10, 0, 10, 0));
        row->setColor(m_selected == i ? colors.theme : colors.text33);
        row->setPressedBoxBackground(colors.hoverF4);
        row->setOnTap([self, i] {
            if (self)
                self->choose(i);
        });
        m_rows << row;
        column->addWidget(row);
    }
    scroll->setWidget(content);
    const int height = qMin(maxListHeight, int(m_entries.size()) * rowHeight + 8);
    scroll->setFixedSize(qMax(width(), 120), height);
    if (m_selected)
        scroll->verticalScrollBar()->setValue(qMax(0, *m_selected * rowHeight - height / 2));
    unawaited(PopupUtils::show(this, mapTo(window(), QPointF(0, this->height() + 2)), scroll));
}

QList<QvText *> QvDropDown::listRows() const
{
    QList<QvText *> rows;
    for (const QPointer<QvText> &row : m_rows) {
        if (row)
            rows << row.data();
    }
    return rows;
}

void QvDropDown::choose(int index)
{
    m_rows.clear();
    PopupUtils::dismiss();
    if (index < 0 || index >= m_entries.size())
        return;
    m_selected = index;
    update();
    if (m_onChanged)
        m_onChanged(index);
}
