#pragma once

#include <QPointer>
#include <QWidget>

class EditorWorkspace;

// The popup of all open tabs: a row per tab (current one in the theme colour) with a drag
// handle and a close button. A click opens the row's tab; dragging a handle reorders the tabs
// through sortTagViews(from, to), where to is the slot before the drag removes the row (the
// convention of Qt's row moves). Closes itself when fewer than two tabs remain.
class EditorTagArrowPopup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kItemHeight = 40 * 0.95;
    static constexpr qreal kVerticalPadding = 4 * 0.95;
    static constexpr qreal kWidth = 180 * 0.95;

    explicit EditorTagArrowPopup(QWidget *parent = nullptr);

    static void show(QWidget *context, QPoint position);

    // The slot (0..count) a row dropped at y (popup coordinates) goes to.
    static int slotAt(qreal y, int count);
    QList<QWidget *> rows() const;
    // The dragged row's stand-in that follows the pointer, raised; none while no drag runs.
    QWidget *dragProxy() const { return m_dragProxy; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    int rowAt(qreal y) const;
    void startDrag(int row, qreal y);
    void endDrag();

    QPointer<EditorWorkspace> m_workspace;
    QList<QWidget *> m_rows;
    int m_dragFrom = -1;
    qreal m_dragY = 0;
    qreal m_grabOffset = 0;
    QPointer<QWidget> m_dragProxy;
};
