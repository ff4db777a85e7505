#pragma once

#include "core/database/tb_recycle/recycle.h"

#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>

class RecyclePageLogic;

// The bin's columns, shared by the title bar and the rows: a check-box column of 80, then the
// rest of the width in the proportions 35, 25, 12, 12, 12, 20 and 6, then a gap of 16.
struct RecycleColumns
{
    static constexpr qreal kCheckWidth = 80;
    static constexpr qreal kGap = 16;
    static constexpr int kCount = 7;
    // The rectangles of the seven text columns across a row of that width and height.
    static QList<QRectF> rects(qreal width, qreal height);
    static QRectF checkBox(qreal height);
    // A check box drawn the same way in the title bar and every row, scaled to 0.8.
    static void paintCheckBox(class QPainter &painter, const QRectF &box, bool checked,
                              const QWidget *themed);
};

// All rows of the bin in one painted widget: only the rows inside the visible area are drawn,
// so thousands of entries cost no more to show than a screenful.
class RecycleListView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 46;

    explicit RecycleListView(RecyclePageLogic *logic, QWidget *parent = nullptr);

    // The rectangle of a row and of its check box and preview link, in this widget.
    QRect rowRect(int row) const;
    QPoint checkBoxCenter(int row) const;
    QPoint previewCenter(int row) const;
    // What a row shows, column by column: name, deletion time, days left, type, words, book,
    // and the preview link.
    static QStringList cellTexts(const Recycle &entry);
    // The row under a point, -1 for none.
    int rowAt(QPoint point) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintRow(class QPainter &painter, int row, const Recycle &entry, bool checked);
    RecyclePageLogic *m_logic;
};
