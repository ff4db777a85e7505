#pragma once

#include "widgets/qv_window_drag.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// A wrapping layout whose items the writer reorders by dragging: the items flow left to right
// in rows as wide as the control, with the trailing control (an add button, say) always last
// and never dragged. Dropping a dragged item reports (from, to), where to is the item's index
// among the others once it is taken out, so that removing at from and inserting at to gives
// the order the writer saw. The owner applies the move and gives the items again.
class QvReorderableWrap final : public QWidget, public QvDropArea
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 10;

    explicit QvReorderableWrap(QWidget *parent = nullptr);
    ~QvReorderableWrap() override;

    // Takes ownership of the items and the trailing control; the previous ones are deleted.
    void setItems(const QList<QWidget *> &items, QWidget *trailing = nullptr);
    const QList<QWidget *> &items() const { return m_items; }
    QWidget *trailing() const { return m_trailing; }
    void setOnMove(std::function<void(int from, int to)> onMove) { m_onMove = std::move(onMove); }

    // The index a drag of item from would get when dropped at point (in this control).
    int targetIndex(int from, QPoint point) const;
    // The index of the item being dragged, -1 while none is.
    int draggedIndex() const { return m_dragged; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    bool dragEnter(const std::any &data) override;
    void drop(const std::any &data) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places every child in width; gives the height used. Without apply only measures.
    int layoutItems(int width, bool apply) const;
    void startDrag(int index);
    void endDrag();

    QList<QWidget *> m_items;
    QPointer<QWidget> m_trailing;
    std::vector<std::unique_ptr<QvWindowDrag>> m_drags;
    std::function<void(int, int)> m_onMove;
    int m_dragged = -1;
    QPoint m_pointer; // global, followed while a drag runs
};
