#pragma once

#include "core/document/qv_text_editing_controller.h"
#include "core/utils/observable.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class ClockTimer;
class QMouseEvent;
class QScrollBar;
class QvTextField;

// True while selected text is being dragged in any text field. The fields' own drag-to-select
// gestures do nothing while it is set, and the editor does not recount its selection.
Observable<bool> &isDraggingText();

// Moving selected text with the mouse inside one field: press inside the selection, hold
// 200 ms without moving more than 10 px, drag, release. A half-transparent copy of the selected
// lines follows the pointer, a caret shows where the text will land, the field scrolls when the
// pointer nears the top or bottom of its scrolling area, and outside the field the pointer shows
// the forbidden cursor. The field makes the move (QvTextField::moveUserText): through its input
// rules, as one change of the controller (one undo step).
//
// Qt's own drag-and-drop of text is off in the field; this object watches the field's viewport
// and takes the pointer events of a press inside the selection, so the field never collapses
// the selection under it. A drag stops without moving anything when the text changes under it
// (a sync or a key replaced the text): its offsets would no longer mean the same text.
class FixDragTextForTextField final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 holdMs = 200;
    static constexpr qreal moveThreshold = 10;
    static constexpr qint64 doubleClickGuardMs = 200;
    static constexpr qreal selectionHitMargin = 4;
    static constexpr qreal lineTolerance = 1;
    static constexpr qreal autoScrollZone = 60;
    static constexpr qreal autoScrollMaxSpeed = 12;
    static constexpr qint64 autoScrollTickMs = 16;
    static constexpr qreal ghostOpacity = 0.5;
    static constexpr qreal caretWidth = 2.5;

    // One visual line of the dragged text: x is the left of its first character in the
    // viewport's coordinates, y its top relative to the top of the first selection box.
    struct LineSegment
    {
        qreal x = 0;
        qreal y = 0;
        QString text;
    };

    explicit FixDragTextForTextField(QvTextField *field);
    ~FixDragTextForTextField() override;

    bool isDragging() const { return m_dragging; }
    bool isPressedInSelection() const { return m_pressedInSelection; }
    std::optional<int> dropOffset() const { return m_dropOffset; }
    const QList<LineSegment> &lineSegments() const { return m_lineSegments; }
    qreal autoScrollSpeed() const { return m_autoScrollSpeed; }
    QWidget *overlay() const { return m_overlay; }

    // Stops a running drag (or a press waiting for its hold) and puts the saved selection back.
    void cancelDrag();
    // The text changed under a drag: stop it, moving nothing.
    void abandon();

    // The caret rectangle of offset in global coordinates (for the overlay).
    std::optional<QRectF> globalCaretRect(int offset) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handlePointerDown(QMouseEvent *event);
    bool handlePointerMove(QMouseEvent *event);
    bool handlePointerUp(QMouseEvent *event);
    void handlePointerCancel();
    void guardSelection();

    bool isPositionInSelection(QPointF global) const;
    bool isPositionInTextField(QPointF global) const;
    QPointF liftOneLine(QPointF global) const;
    bool hasMovedFromDragStart(QPointF global) const;
    std::optional<int> offsetAt(QPointF global) const;

    void startDrag(QPointF p);
    void updateDrag(QPointF p);
    void updateDropOffset(QPointF p);
    void endDrag();
    void stopDrag();
    void moveText(int d);
    void updateAutoScroll(QPointF p);
    void autoScrollTick();
    void stopAutoScroll();
    void showOverlay();
    void removeOverlay();
    void updateCursor();
    void forwardPressToField();
    QScrollBar *scrollBar() const;
    QWidget *scrollArea() const;

    QPointer<QvTextField> m_field;
    QPointer<QvTextEditingController> m_controller;
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_overlay;

    bool m_dragging = false;
    bool m_pressedInSelection = false;
    bool m_restoring = false;
    bool m_forwarding = false;
    bool m_tracking = false;
    bool m_overrideCursor = false;
    QvTextSelection m_savedSelection;
    quint64 m_savedRevision = 0;
    std::optional<QPointF> m_downPosition;
    std::optional<qint64> m_lastPointerUpMs;
    std::unique_ptr<ClockTimer> m_holdTimer;
    QPointF m_pointer;
    QPointF m_dragAnchor;
    QList<LineSegment> m_lineSegments;
    std::optional<int> m_dropOffset;
    std::optional<QPointF> m_dragStart;
    QPointer<QScrollBar> m_scrollBar;
    std::unique_ptr<ClockTimer> m_autoScrollTimer;
    qreal m_autoScrollSpeed = 0;
    qreal m_scrollRemainder = 0;

    friend class DragTextOverlay;
};
