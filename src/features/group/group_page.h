#pragma once

#include "core/database/tb_group/group.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_window_drag.h"

#include <QCoroTask>
#include <QWidget>

class GridShelf;
class GroupPageLogic;
class QvText;

// A group opened over the blurred window: its name with the add icon, then its books in the
// grid mode at scale 0.9 inside a dialog frame. A press on the backdrop, or on the name, closes
// it; a book dropped on the backdrop leaves the group.
class GroupPage final : public QWidget, public QvDropArea
{
    Q_OBJECT
public:
    static constexpr qreal kBlurSigma = 6;
    static constexpr qreal kWidthFactor = 0.8;
    static constexpr int kGridHeight = 500;
    static inline const QString emptyText = QStringLiteral("此分组暂无作品");

    static QCoro::Task<RouteResult> show(Group group);

    explicit GroupPage(Group group, QWidget *parent = nullptr);

    GroupPageLogic *logic() const { return m_logic; }
    QvText *nameText() const { return m_name; }
    QWidget *addButton() const { return m_add; }
    QWidget *titleStrip() const { return m_title; }
    QWidget *frame() const { return m_frame; }
    GridShelf *grid() const { return m_grid; }
    QvText *emptyLabel() const { return m_empty; }

    // Whether a point (page coordinates) lies on the backdrop, outside the strip and frame.
    bool isOnBackdrop(QPoint pos) const;

    // The backdrop as a drop area: a dragged item over it shrinks (it will leave the group);
    // a book dropped on it leaves the grid at once and the group in the store.
    bool dragEnter(const std::any &data) override;
    void dragMove(const std::any &data) override;
    void dragLeave(const std::any &data) override;
    void drop(const std::any &data) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void relayout();
    void refresh();

    GroupPageLogic *m_logic;
    QWidget *m_title;
    QvText *m_name;
    QWidget *m_add;
    QWidget *m_frame;
    GridShelf *m_grid;
    QvText *m_empty;
};
