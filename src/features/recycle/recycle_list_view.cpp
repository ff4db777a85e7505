#include "features/recycle/recycle_list_view.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"
#include "features/recycle/recycle_page_logic.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>

namespace {

constexpr qreal kWeights[RecycleColumns::kCount] = {35, 25, 12, 12, 12, 20, 6};
constexpr qreal kFontPx = 13;

QFont rowFont()
{
    QFont font;
    font.setPixelSize(int(kFontPx));
    return font;
}

// Up to two lines, the second cut with an ellipsis when the text goes on.
void drawTwoLines(QPainter &painter, const QRectF &rect, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    QTextLayout layout(text, painter.font());
    layout.beginLayout();
    QStringList lines;
    qsizetype consumed = 0;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        lines << text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (lines.size() == 2 && consumed < text.size())
        lines[1] = metrics.elidedText(lines[1] + text.mid(consumed), Qt::ElideRight, rect.width());
    const qreal lineHeight = metrics.height();
    qreal y = rect.center().y() - lineHeight * lines.size() / 2;
    for (const QString &line : std::as_const(lines)) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

} // namespace

QList<QRectF> RecycleColumns::rects(qreal width, qreal height)
{
    qreal total = 0;
    for (qreal weight : kWeights)
        total += weight;
    const qreal free = std::max<qreal>(0, width - kCheckWidth - kGap);
    QList<QRectF> out;
    qreal x = kCheckWidth;
    for (qreal weight : kWeights) {
        const qreal w = free * weight / total;
        out.append(QRectF(x, 0, w, height));
        x += w;
    }
    return out;
}

QRectF RecycleColumns::checkBox(qreal height)
{
    const qreal side = 20 * 0.8;
    return QRectF((kCheckWidth - side) / 2, (height - side) / 2, side, side);
}

void RecycleColumns::paintCheckBox(QPainter &painter, const QRectF &box, bool checked,
                                   const QWidget *themed)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(themed);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.theme);
        painter.drawRoundedRect(box, 3, 3);
        QPen tick(Qt::white, 1.8);
        tick.setCapStyle(Qt::RoundCap);
        painter.setPen(tick);
        QPainterPath path;
        path.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        path.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
        path.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(colours.borderCC, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.6, 0.6, -0.6, -0.6), 3, 3);
    }
    painter.restore();
}

RecycleListView::RecycleListView(RecyclePageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    setObjectName(QStringLiteral("RecycleListView"));
    setMouseTracking(false);
}

QStringList RecycleListView::cellTexts(const Recycle &entry)
{
    return {StringUtils::isolated(entry.name),
            TimeUtils::getFriendlyTime(entry.createTime),
            QString::number(RecycleHelper::getSurplusDays(entry)) + QStringLiteral("天"),
            ArticleHelper::getTypeStr(entry.type),
            QString::number(entry.getWordsNumBySetting()),
            QStringLiteral("《") + StringUtils::isolated(entry.bookName) + QStringLiteral("》"),
            QStringLiteral("预览")};
}

QSize RecycleListView::sizeHint() const
{
    return QSize(600, int(m_logic->recycleList.get().size()) * kRowHeight);
}

QRect RecycleListView::rowRect(int row) const
{
    return QRect(0, row * kRowHeight, width(), kRowHeight);
}

QPoint RecycleListView::checkBoxCenter(int row) const
{
    return RecycleColumns::checkBox(kRowHeight).center().toPoint() + rowRect(row).topLeft();
}

QPoint RecycleListView::previewCenter(int row) const
{
    const QRectF link = RecycleColumns::rects(width(), kRowHeight).last();
    return QPoint(int(link.left() + 14), rowRect(row).center().y());
}

int RecycleListView::rowAt(QPoint point) const
{
    const int row = point.y() / kRowHeight;
    return point.y() >= 0 && row < m_logic->recycleList.get().size() ? row : -1;
}

void RecycleListView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(rowFont());
    const QList<Recycle> &entries = m_logic->recycleList.get();
    QSet<QString> checked;
    for (const Recycle &entry : m_logic->checkedList.get())
        checked.insert(entry.id);
    const int first = std::max(0, event->rect().top() / kRowHeight);
    const int last = std::min(int(entries.size()) - 1, event->rect().bottom() / kRowHeight);
    for (int row = first; row <= last; ++row)
        paintRow(painter, row, entries[row], checked.contains(entries[row].id));
}

void RecycleListView::paintRow(QPainter &painter, int row, const Recycle &entry, bool checked)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    const QRect rect = rowRect(row);
    painter.save();
    painter.translate(rect.topLeft());
    if (checked)
        painter.fillRect(QRect(0, 0, rect.width(), kRowHeight), colours.hoverF4);
    painter.fillRect(QRectF(0, kRowHeight - 0.5, rect.width(), 0.5), colours.dividerF4);
    RecycleColumns::paintCheckBox(painter, RecycleColumns::checkBox(kRowHeight), checked, this);

    const QList<QRectF> columns = RecycleColumns::rects(rect.width(), kRowHeight);
    const QStringList texts = cellTexts(entry);
    const QFontMetricsF metrics(painter.font());
    painter.setPen(colours.text33);
    for (int i = 0; i < 5; ++i) {
        const QRectF cell = columns[i].adjusted(0, 0, -8, 0);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(texts[i], Qt::ElideRight, cell.width()));
    }
    drawTwoLines(painter, columns[5].adjusted(0, 0, -8, 0), texts[5]);
    painter.setPen(colours.linkBlue);
    painter.drawText(columns[6], Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(texts[6], Qt::ElideRight, columns[6].width()));
    painter.restore();
}

void RecycleListView::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    if (row < 0)
        return;
    const Recycle entry = m_logic->recycleList.get().at(row);
    const QPointF local = event->position() - rowRect(row).topLeft();
    if (event->button() == Qt::RightButton) {
        m_logic->checkOnlyRecycle(entry);
        m_logic->showItemPopup(this, mapTo(window(), event->position()), entry);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QRectF box = RecycleColumns::checkBox(kRowHeight).adjusted(-8, -8, 8, 8);
    const QRectF link = RecycleColumns::rects(width(), kRowHeight).last();
    if (box.contains(local))
        m_logic->checkRecycle(entry);
    else if (link.contains(local) && local.x() < link.left() + 32)
        unawaited(m_logic->showPreviewDialog(entry));
    else
        m_logic->checkOnlyRecycle(entry);
}
