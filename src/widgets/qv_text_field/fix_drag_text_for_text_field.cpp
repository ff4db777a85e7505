#include "widgets/qv_text_field/fix_drag_text_for_text_field.h"

#include "core/utils/clock.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

Observable<bool> &isDraggingText()
{
    static Observable<bool> flag(false);
    return flag;
}

// What follows the pointer: the ghost lines and the drop caret. Covers the window, takes no
// pointer events.
class DragTextOverlay final : public QWidget
{
public:
    DragTextOverlay(FixDragTextForTextField *owner, QWidget *window)
        : QWidget(window)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QvTextField *field = m_owner->m_field;
        if (!field)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF base = mapFromGlobal(m_owner->m_pointer - m_owner->m_dragAnchor);
        const qreal lineHeight = field->preferredLineHeight();
        painter.setFont(field->font());
        painter.setPen(field->textColor());
        painter.setOpacity(FixDragTextForTextField::ghostOpacity);
        for (const FixDragTextForTextField::LineSegment &segment : m_owner->m_lineSegments) {
            const QRectF line(base + QPointF(segment.x, segment.y), QSizeF(100000, lineHeight));
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             segment.text);
        }
        painter.setOpacity(1);
        if (m_owner->m_dropOffset) {
            if (const auto caret = m_owner->globalCaretRect(*m_owner->m_dropOffset)) {
                const QPointF topLeft = mapFromGlobal(caret->topLeft());
                QPainterPath path;
                path.addRoundedRect(QRectF(topLeft.x() - 1, topLeft.y(),
                                           FixDragTextForTextField::caretWidth, caret->height()),
                                    1, 1);
                painter.fillPath(path, field->textColor());
            }
        }
    }

private:
    FixDragTextForTextField *m_owner;
};

FixDragTextForTextField::FixDragTextForTextField(QvTextField *field)
    : QObject(field)
    , m_field(field)
    , m_controller(field->controller())
    , m_viewport(field->viewport())
{
    m_viewport->installEventFilter(this);
    field->installEventFilter(this);
    connect(m_controller, &QvTextEditingController::valueChanged, this,
            &FixDragTextForTextField::guardSelection);
}

FixDragTextForTextField::~FixDragTextForTextField()
{
    m_holdTimer.reset();
    stopAutoScroll();
    if (m_dragging)
        isDraggingText().set(false);
    removeOverlay();
}

// --- geometry -----------------------------------------------------------------------------

std::optional<int> FixDragTextForTextField::offsetAt(QPointF global) const
{
    if (!m_field || !m_viewport)
        return std::nullopt;
    return m_field->offsetAt(m_viewport->mapFromGlobal(global));
}

bool FixDragTextForTextField::isPositionInSelection(QPointF global) const
{
    if (!m_field || !m_controller)
        return false;
    const QvTextSelection s = m_controller->selection();
    if (!s.isValid() || s.isCollapsed())
        return false;
    const QPointF local = m_viewport->mapFromGlobal(global);
    const qreal m = selectionHitMargin;
    for (const QRectF &box : m_field->getBoxesForSelection(s.start(), s.end()))
        if (box.adjusted(-m, -m, m, m).contains(local))
            return true;
    return false;
}

bool FixDragTextForTextField::isPositionInTextField(QPointF global) const
{
    if (!m_field)
        return false;
    return QRectF(m_field->mapToGlobal(QPoint(0, 0)), QSizeF(m_field->size())).contains(global);
}

QPointF FixDragTextForTextField::liftOneLine(QPointF global) const
{
    if (!m_field)
        return global;
    return global - QPointF(0, m_field->preferredLineHeight());
}

bool FixDragTextForTextField::hasMovedFromDragStart(QPointF global) const
{
    return m_dragStart && QLineF(*m_dragStart, global).length() > moveThreshold;
}

std::optional<QRectF> FixDragTextForTextField::globalCaretRect(int offset) const
{
    if (!m_field)
        return std::nullopt;
    const std::optional<QRectF> local = m_field->caretRectAt(offset);
    if (!local)
        return std::nullopt;
    return local->translated(m_viewport->mapToGlobal(QPointF(0, 0)));
}

// --- pointer events -------------------------------------------------------------------------

bool FixDragTextForTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::Hide || event->type() == QEvent::FocusOut)
            handlePointerCancel();
        return false;
    }
    if (watched != m_viewport || m_forwarding)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return handlePointerDown(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        // The second click of a double click belongs to the field (word selection).
        return m_dragging;
    case QEvent::MouseMove:
        return handlePointerMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return handlePointerUp(static_cast<QMouseEvent *>(event));
    case QEvent::UngrabMouse:
        handlePointerCancel();
        return false;
    default:
        return false;
    }
}

bool FixDragTextForTextField::handlePointerDown(QMouseEvent *event)
{
    if (event->buttons() == Qt::RightButton || event->buttons() == Qt::MiddleButton)
        return false;
    if (m_dragging)
        return true;
    m_tracking = true;
    m_downPosition = event->globalPosition();
    const qint64 now = Clock::current().nowMs();
    const bool inSelection =
        event->button() == Qt::LeftButton && isPositionInSelection(event->globalPosition());
    if (m_lastPointerUpMs && now - *m_lastPointerUpMs < doubleClickGuardMs) {
        if (inSelection) {
            // Left to the field, which must not start a drag of its own from the selection.
            QTextCursor cursor = m_field->textCursor();
            cursor.setPosition(m_field->offsetAt(event->position()));
            m_field->setTextCursor(cursor);
        }
        return false;
    }
    if (!inSelection)
        return false;
    m_savedSelection = m_controller->selection();
    m_savedRevision = m_controller->revision();
    m_pressedInSelection = true;
    m_holdTimer.reset();
    m_holdTimer = Clock::current().start(holdMs, false, this, [this] {
        m_holdTimer.reset();
        if (m_downPosition)
            startDrag(*m_downPosition);
    });
    // The field does not see the press: the selection stays as it is.
    return true;
}

void FixDragTextForTextField::forwardPressToField()
{
    if (!m_viewport || !m_downPosition || !m_field)
        return;
    const QPointF local = m_viewport->mapFromGlobal(*m_downPosition);
    // The press becomes the field's own selection gesture from where it started; the
    // selection is collapsed first so the field does not start a drag of its own.
    QTextCursor cursor = m_field->textCursor();
    cursor.setPosition(m_field->offsetAt(local));
    m_field->setTextCursor(cursor);
    QMouseEvent press(QEvent::MouseButtonPress, local, *m_downPosition, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    m_forwarding = true;
    QCoreApplication::sendEvent(m_viewport, &press);
    m_forwarding = false;
}

bool FixDragTextForTextField::handlePointerMove(QMouseEvent *event)
{
    if (!m_tracking)
        return false;
    if (m_dragging) {
        updateDrag(event->globalPosition());
        return true;
    }
    if (m_holdTimer && m_downPosition && m_pressedInSelection) {
        if (QLineF(*m_downPosition, event->globalPosition()).length() > moveThreshold) {
            m_holdTimer.reset();
            m_pressedInSelection = false;
            m_restoring = true;
            m_controller->setSelection(m_savedSelection);
            m_restoring = false;
            forwardPressToField();
            return false;
        }
        return true;
    }
    return m_pressedInSelection;
}

bool FixDragTextForTextField::handlePointerUp(QMouseEvent *event)
{
    if (!m_tracking)
        return false;
    m_lastPointerUpMs = Clock::current().nowMs();
    m_holdTimer.reset();
    bool consumed = false;
    if (m_dragging) {
        endDrag();
        consumed = true;
    } else if (m_pressedInSelection) {
        // A click inside the selection that did not become a drag.
        m_pressedInSelection = false;
        if (const auto offset = offsetAt(event->globalPosition()))
            m_controller->setSelection(QvTextSelection::collapsed(*offset));
        consumed = true;
    }
    m_pressedInSelection = false;
    m_tracking = false;
    m_downPosition.reset();
    return consumed;
}

void FixDragTextForTextField::handlePointerCancel()
{
    if (!m_tracking && !m_dragging)
        return;
    m_holdTimer.reset();
    if (m_dragging)
        cancelDrag();
    m_pressedInSelection = false;
    m_tracking = false;
    m_downPosition.reset();
}

void FixDragTextForTextField::guardSelection()
{
    if (m_restoring || !m_controller || !(m_pressedInSelection || m_dragging))
        return;
    if (m_controller->revision() != m_savedRevision) {
        abandon();
        return;
    }
    if (m_controller->selection() != m_savedSelection) {
        m_restoring = true;
        m_controller->setSelection(m_savedSelection);
        m_restoring = false;
    }
}

// --- the drag --------------------------------------------------------------------------------

void FixDragTextForTextField::startDrag(QPointF p)
{
    const int s = m_savedSelection.start();
    const int e = m_savedSelection.end();
    if (!m_field || s < 0 || e < 0 || s == e || !m_field->isVisible())
        return;
    if (m_controller->revision() != m_savedRevision)
        return;
    const QList<QRectF> boxes = m_field->getBoxesForSelection(s, e);
    const QPointF viewportOrigin = m_viewport->mapToGlobal(QPointF(0, 0));
    const QPointF origin =
        boxes.isEmpty() ? p : QPointF(viewportOrigin.x(), viewportOrigin.y() + boxes.first().top());
    const qreal firstTop = boxes.isEmpty() ? 0 : boxes.first().top();

    // The visual lines of the selection near the view (a ghost far outside it is never seen).
    QList<LineSegment> segments;
    const QString &text = m_controller->text();
    QTextDocument *document = m_field->document();
    const qreal viewHeight = m_viewport->height();
    for (QTextBlock block = document->findBlock(s); block.isValid() && block.position() < e;
         block = block.next()) {
        QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const int base = block.position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const bool lastLine = i == layout->lineCount() - 1;
            const int lineStart = base + line.textStart();
            // The block's line break belongs to its last line.
            const int lineEnd = lineStart + line.textLength() + (lastLine ? 1 : 0);
            const int a = qMax(s, lineStart);
            const int b = qMin(e, lineEnd);
            if (a >= b)
                continue;
            const std::optional<QRectF> caret = m_field->caretRectAt(a);
            if (!caret)
                continue;
            if (caret->bottom() < -viewHeight || caret->top() > 2 * viewHeight)
                continue;
            QString part = text.mid(a, b - a);
            part.remove(u'\n');
            part.remove(u'\r');
            part.remove(QChar::LineSeparator);
            if (part.isEmpty())
                continue;
            if (!segments.isEmpty() &&
                std::abs(segments.last().y - (caret->top() - firstTop)) <= lineTolerance) {
                segments.last().text += part;
                continue;
            }
            segments.append({caret->left(), caret->top() - firstTop, part});
        }
    }

    m_dragAnchor = p - origin;
    m_dragging = true;
    m_lineSegments = segments;
    m_pointer = p;
    m_dragStart = p;
    m_scrollBar = scrollBar();
    m_restoring = true;
    m_controller->setSelection(m_savedSelection);
    m_restoring = false;
    m_dropOffset = offsetAt(p);
    isDraggingText().set(true);
    m_field->hideToolbar();
    showOverlay();
    updateCursor();
}

void FixDragTextForTextField::updateDropOffset(QPointF p)
{
    if (isPositionInTextField(p)) {
        const QPointF q = hasMovedFromDragStart(p) ? liftOneLine(p) : p;
        if (const auto offset = offsetAt(q))
            m_dropOffset = offset;
    } else {
        m_dropOffset.reset();
    }
}

void FixDragTextForTextField::updateDrag(QPointF p)
{
    isDraggingText().set(true);
    if (m_field)
        m_field->hideToolbar();
    m_pointer = p;
    updateDropOffset(p);
    if (m_overlay)
        m_overlay->update();
    updateCursor();
    updateAutoScroll(p);
}

void FixDragTextForTextField::endDrag()
{
    const std::optional<int> drop = m_dropOffset;
    stopDrag();
    if (drop)
        moveText(*drop);
}

void FixDragTextForTextField::stopDrag()
{
    const bool wasDragging = m_dragging;
    isDraggingText().set(false);
    removeOverlay();
    m_pressedInSelection = false;
    m_dragStart.reset();
    stopAutoScroll();
    m_scrollBar = nullptr;
    m_dragging = false;
    m_lineSegments.clear();
    m_dropOffset.reset();
    updateCursor();
    if (wasDragging && m_viewport)
        m_viewport->update();
}

void FixDragTextForTextField::cancelDrag()
{
    m_holdTimer.reset();
    const bool active = m_dragging || m_pressedInSelection;
    stopDrag();
    m_tracking = false;
    m_downPosition.reset();
    if (active && m_controller && m_controller->revision() == m_savedRevision) {
        m_restoring = true;
        m_controller->setSelection(m_savedSelection);
        m_restoring = false;
    }
}

void FixDragTextForTextField::abandon()
{
    if (!m_dragging && !m_pressedInSelection && !m_holdTimer)
        return;
    m_holdTimer.reset();
    stopDrag();
    m_tracking = false;
    m_downPosition.reset();
}

void FixDragTextForTextField::moveText(int d)
{
    if (!m_controller || !m_field)
        return;
    const int s = m_savedSelection.start();
    const int e = m_savedSelection.end();
    const int length = int(m_controller->text().size());
    if (s < 0 || e < 0 || s == e || e > length || m_controller->revision() != m_savedRevision)
        return;
    d = qBound(0, d, length);
    // Dropped inside its own selection, or refused by the field's rules: the text stays, still
    // selected.
    if ((d >= s && d <= e) || !m_field->moveUserText(s, e, d))
        m_controller->setSelection(m_savedSelection);
}

// --- auto-scroll ---------------------------------------------------------------------------

QScrollBar *FixDragTextForTextField::scrollBar() const
{
    if (!m_field)
        return nullptr;
    if (m_field->verticalScrollBar()->maximum() > 0)
        return m_field->verticalScrollBar();
    for (QWidget *w = m_field->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            return area->verticalScrollBar();
    return nullptr;
}

QWidget *FixDragTextForTextField::scrollArea() const
{
    if (!m_scrollBar || !m_field)
        return nullptr;
    if (m_scrollBar == m_field->verticalScrollBar())
        return m_field->viewport();
    for (QWidget *w = m_field->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            if (area->verticalScrollBar() == m_scrollBar)
                return area->viewport();
    return nullptr;
}

void FixDragTextForTextField::updateAutoScroll(QPointF p)
{
    QWidget *area = scrollArea();
    if (!area || !area->isVisible()) {
        stopAutoScroll();
        return;
    }
    const qreal top = area->mapToGlobal(QPointF(0, 0)).y();
    const qreal height = area->height();
    const qreal y = p.y();
    qreal speed = 0;
    if (y < top + autoScrollZone)
        speed = -autoScrollMaxSpeed * qBound(0.0, (top + autoScrollZone - y) / autoScrollZone, 1.0);
    else if (y > top + height - autoScrollZone)
        speed = autoScrollMaxSpeed *
                qBound(0.0, (y - (top + height - autoScrollZone)) / autoScrollZone, 1.0);
    if (speed == 0) {
        stopAutoScroll();
        return;
    }
    m_autoScrollSpeed = speed;
    if (!m_autoScrollTimer)
        m_autoScrollTimer =
            Clock::current().start(autoScrollTickMs, true, this, [this] { autoScrollTick(); });
}

void FixDragTextForTextField::autoScrollTick()
{
    if (!m_scrollBar || m_autoScrollSpeed == 0) {
        stopAutoScroll();
        return;
    }
    // Scroll bars hold whole pixels: keep the fraction for the next tick.
    const qreal wanted = m_scrollBar->value() + m_autoScrollSpeed + m_scrollRemainder;
    const qreal clamped = qBound<qreal>(m_scrollBar->minimum(), wanted, m_scrollBar->maximum());
    const int next = int(std::floor(clamped + 1e-9));
    m_scrollRemainder = clamped - next;
    if (next == m_scrollBar->value()) {
        if (clamped == m_scrollBar->minimum() || clamped == m_scrollBar->maximum())
            m_scrollRemainder = 0;
        return;
    }
    m_scrollBar->setValue(next);
    updateDropOffset(m_pointer);
    if (m_overlay)
        m_overlay->update();
}

void FixDragTextForTextField::stopAutoScroll()
{
    m_autoScrollTimer.reset();
    m_autoScrollSpeed = 0;
    m_scrollRemainder = 0;
}

// --- overlay and cursor --------------------------------------------------------------------

void FixDragTextForTextField::showOverlay()
{
    removeOverlay();
    if (!m_field || !m_field->window())
        return;
    m_overlay = new DragTextOverlay(this, m_field->window());
    m_overlay->show();
    m_overlay->raise();
}

void FixDragTextForTextField::removeOverlay()
{
    if (m_overlay) {
        QWidget *overlay = m_overlay;
        m_overlay = nullptr;
        overlay->hide();
        overlay->deleteLater();
    }
}

void FixDragTextForTextField::updateCursor()
{
    const bool forbidden = m_dragging && !m_dropOffset;
    if (forbidden == m_overrideCursor)
        return;
    m_overrideCursor = forbidden;
    if (forbidden)
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
