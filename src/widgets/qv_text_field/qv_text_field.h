#pragma once

#include "core/document/qv_text_editing_controller.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text_field/qv_focus_node.h"

#include <QColor>
#include <QGlyphRun>
#include <QMargins>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class FixDragTextForTextField;
class FixLayoutMetricsForTextField;
class QPainter;

// Font size, line-height factor, colour and weight of a field's text; unset parts take the
// field's defaults (16 before scaling, the font's own line spacing, the palette's text colour).
struct QvTextStyle
{
    std::optional<qreal> fontSize;
    std::optional<qreal> height;
    std::optional<QColor> color;
    std::optional<int> weight;
};

// What an input rule sees and answers: the text, the selection and whether a composition is
// open.
struct QvTextEditingValue
{
    QString text;
    QvTextSelection selection;
    bool composing = false;
    bool operator==(const QvTextEditingValue &) const = default;
};

// An input rule: from the value before a user edit and the value after it, the value to keep.
using QvInputFormatter = std::function<QvTextEditingValue(const QvTextEditingValue &oldValue,
                                                          const QvTextEditingValue &newValue)>;

namespace QvInputFormatters {
// Keeps only the digits 0-9.
QvInputFormatter digitsOnly();
} // namespace QvInputFormatters

// The application's text field, single-line (maximum lines 1) or multi-line, on Qt's text edit
// in plain-text mode. The controller holds the text; the field mirrors it in its document and
// hands every user edit back to it as the smallest replaced range.
//
// changed() fires once per committed change of the text: never while an input-method
// composition is open (the preedit is not text), once when it is committed. selectionUpdated()
// fires after every notification of the controller and on focus changes of the focus node.
//
// Input rules act wherever text enters (keys, input-method commits, paste by key or by the
// field's menu, a dragged text dropped): typed and pasted line
// breaks become "\n" (Shift+Return too), a single-line field takes none and submits on Return,
// the input formatters run in order and the maximum length, counted in characters as the writer
// sees them (an emoji is one), cuts the text once a composition has ended.
class QvTextField : public QTextEdit
{
    Q_OBJECT
public:
    explicit QvTextField(QvTextEditingController *controller, QWidget *parent = nullptr);
    ~QvTextField() override;

    QvTextEditingController *controller() const { return m_controller; }

    // 1: one line, no wrapping, Return submits. N > 1: N lines high, then scrolls.
    // 0: no limit (the field takes the height it is given and scrolls).
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    void setMaxLength(std::optional<int> length);
    std::optional<int> maxLength() const { return m_maxLength; }
    void setInputFormatters(QList<QvInputFormatter> formatters);
    void setTextStyle(const QvTextStyle &style);
    const QvTextStyle &textStyle() const { return m_style; }
    void setHintText(const QString &hint);
    const QString &hintText() const { return m_hint; }
    void setHintStyle(const QvTextStyle &style);
    void setTextAlignment(Qt::Alignment alignment);
    void setAutofocus(bool autofocus) { m_autofocus = autofocus; }
    void setFocusNode(QvFocusNode *node);
    QvFocusNode *focusNode() const { return m_focusNode; }
    // Room kept between the caret and the edges when the field scrolls to it.
    void setScrollPadding(QMargins padding) { m_scrollPadding = padding; }
    void setBoxHeight(std::optional<qreal> height);
    void setBoxPadding(std::optional<QMargins> padding);

    // The scaled font size in logical pixels (0.95 times the style's, 15.2 without one).
    qreal fontPixelSize() const { return m_fontPx; }
    // The caret height the field reports to the input method: 1.2 times the font size.
    qreal cursorHeight() const { return 1.2 * m_fontPx; }
    qreal preferredLineHeight() const;
    QColor textColor() const;
    static QColor selectionColor() { return QColor(0x21, 0x96, 0xF3, 89); }
    static constexpr qreal cursorWidthPx = 1.2;
    static constexpr qreal platformSizeFactor = 0.95;

    // Hooks of the text layout, in viewport coordinates.
    // The selection boxes of [start, end), with the boxes of selected empty lines; only the
    // lines in view are measured unless all is set.
    QList<QRectF> getBoxesForSelection(int start, int end, bool all = false);
    std::optional<QRectF> caretRectAt(int offset);
    // The find highlights the field paints inside area: one box per line of a match, the
    // current match's boxes marked. They are painted from the controller's matches at paint
    // time, so a keystroke repaints only what its own edit changed.
    struct FindBox
    {
        QRect rect;
        bool current = false;
    };
    QList<FindBox> findBoxes(const QRect &area) const;
    static QColor findColor() { return QColor::fromRgba(0x99FFFF02); }
    static QColor currentFindColor() { return QColor::fromRgba(0x99FF9633); }
    int offsetAt(QPointF viewportPosition) const;
    // Runs edit, a change of the whole document (its text, line height or frame margins). Until
    // the field is first shown Qt would lay the whole text out for each such change (most of a
    // second for a long chapter); here the layout waits, and the first show lays the text out
    // lazily, the part in view first. Once shown, edit runs as it is, so the view keeps its
    // place. What edit changes in the document is never taken as an edit of the text.
    void withLayoutDeferred(const std::function<void()> &edit);
    // Hides the context menu (the desktop's text toolbar).
    void hideToolbar();
    QvPopupView *contextMenu() const;
    // The rows of the desktop context menu for the field's current state.
    QList<QvPopupItem> contextMenuItems();
    // Rows an owner puts before the standard ones, asked for each time the menu opens (a
    // chapter tab's undo and redo, which go to the tab's own history). The menu closes after a
    // row's action.
    using ContextMenuExtras = std::function<QList<QvPopupItem>()>;
    void setContextMenuExtras(ContextMenuExtras extras) { m_menuExtras = std::move(extras); }
    FixDragTextForTextField *dragText() const { return m_drag; }
    // Moves the text of [start, end) to the offset to (a place outside that range) as the
    // writer's own edit: the moved text enters its new place through the input rules, as a paste
    // there would; the move is one change of the controller (one undo step) and leaves the moved
    // text selected unless a rule rewrote it. Refused, moving nothing, when the result would be
    // over the length limit or the same text. Answers whether the text moved.
    bool moveUserText(int start, int end, int to);

    // The caret rectangle is never empty: QInputMethod maps only valid rectangles into window
    // coordinates, so an empty one would put the candidate window at the wrong place.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Characters as the writer sees them (grapheme clusters).
    static int graphemeCount(const QString &text);
    static QString truncateGraphemes(const QString &text, int count);

    // Document text <-> controller text: the document holds "\r" as an invisible placeholder
    // so that every offset means the same character in both.
    static QString toDocumentText(const QString &text);
    static QString fromDocumentText(QString text);

Q_SIGNALS:
    void changed(const QString &text);
    void selectionUpdated();
    void submitted(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadDocument();
    void applyLook();
    void applyPalette();
    void applyTextDirection();
    std::optional<QRectF> caretPaintRect() const;
    void updateCaret();
    void restartBlink();
    void updateHeight();
    void applyWrapMode();
    // A single line laid out again for the width it aligns in (see the definition).
    void relayoutLine();
    void useParagraphLayout(bool use);
    void onContentsChange(int position, int removed, int added);
    void onCursorChanged();
    void onControllerValueChanged();
    void onControllerTextReplaced(int start, int removed, int added);
    void onControllerSelectionSet();
    void fullResync();
    // Puts Qt's cursor on the selection held inside the document; an invalid one puts it at 0.
    void setTextCursorFromSelection(QvTextSelection selection);
    QString documentText(int start, int end) const;
    void beginBatch() { ++m_batch; }
    void endBatch();
    void markDirty();
    void flush();
    void applyInputRules();
    QvTextEditingValue runFormatters(const QvTextEditingValue &old, QvTextEditingValue next) const;
    bool isOverLimit(const QString &text) const;
    void setDocumentValue(const QvTextEditingValue &value);
    QvTextEditingValue currentValue() const;
    void rememberFormatBase();
    bool hasInputRules() const { return m_maxLength || !m_formatters.isEmpty(); }
    QString filterInput(const QString &text) const;
    void insertUserText(const QString &text);
    void keepCaretOutsideLineBreak();
    // Repaints what the find highlights changed beyond the damage Qt gives a text edit.
    void updateFindHighlights();
    // Shifts the painted current match by an edit of the document, or forgets it when the
    // edit touched it.
    void followPaintedCurrentMatch(int position, int removed, int added);
    // Draws the document's text over area with the given text colour, clipped to clip.
    void drawDocument(QPainter &painter, const QRect &area, const QRegion &clip, QColor text);
    // Glyphs a find box paints black, placed in viewport coordinates.
    struct BoxGlyphs
    {
        QPointF origin;
        QGlyphRun run;
    };
    // The find boxes inside area and, when glyphs is given, the glyphs of the characters they
    // cover with one character more on each side.
    QList<FindBox> findBoxes(const QRect &area, QList<BoxGlyphs> *glyphs) const;
    // The first and last offsets of the blocks in view.
    std::pair<int, int> visibleRange() const;
    void ensureCaretVisibleWithPadding();
    void reportImePosition();
    void showContextMenu(QPoint viewportPosition);
    void clearPreedit();

    QPointer<QvTextEditingController> m_controller;
    QPointer<QvFocusNode> m_focusNode;
    FixDragTextForTextField *m_drag = nullptr;
    // What the document layout measures with (see FixLayoutMetricsForTextField).
    std::unique_ptr<FixLayoutMetricsForTextField> m_layoutMetrics;
    QPointer<QvPopupView> m_menu;
    ContextMenuExtras m_menuExtras;
    QPointer<QWidget> m_watchedWindow;

    int m_maxLines = 1;
    std::optional<int> m_maxLength;
    QList<QvInputFormatter> m_formatters;
    QvTextStyle m_style;
    QvTextStyle m_hintStyle;
    QString m_hint;
    bool m_autofocus = false;
    QMargins m_scrollPadding{20, 20, 20, 20};
    std::optional<qreal> m_boxHeight;
    std::optional<QMargins> m_boxPadding;
    qreal m_fontPx = 15.2;
    // The fixed line height last merged into every block (none before the first).
    std::optional<qreal> m_appliedLineHeight;

    bool m_syncing = false;
    bool m_formatting = false;
    bool m_hasPreedit = false;
    int m_batch = 0;
    bool m_dirty = false;
    bool m_userEdited = false;
    QvTextEditingValue m_formatBase;
    // What the highlights showed when last painted: a different find text or current match
    // needs a repaint that no text edit gives.
    QString m_paintedFindText;
    std::optional<FindBean> m_paintedCurrent;
    // Where visibleRange starts its walk: the first block in view the last time.
    mutable int m_visibleFirst = 0;
    bool m_paintedRange = false;
    QTimer m_blink;
    bool m_caretOn = true;
    QRect m_lastCaretRect;
    QColor m_caretColor;
    bool m_paintedEmpty = false;
    bool m_shownOnce = false;
};
