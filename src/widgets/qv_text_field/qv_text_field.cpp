#include "widgets/qv_text_field/qv_text_field.h"

#include "fix_qv/fix_ime_position.h"
#include "fix_qv/fix_layout_metrics_for_text_field.h"
#include "fix_qv/fix_selected_empty_line_box.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text_field/fix_drag_text_for_text_field.h"
#include "widgets/qv_text_field/qv_focus_node.h"
#include "widgets/qv_text_field/qv_paragraph_layout.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <utility>

namespace {
// "\r" in the document: an unassigned, default-ignorable code point, which the layout draws
// with no width and which no text the writer types can contain.
constexpr char16_t crPlaceholder = 0x2065;

// Typed and pasted line breaks of every kind become "\n".
QString normaliseLineBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

QvInputFormatter QvInputFormatters::digitsOnly()
{
    return [](const QvTextEditingValue &, const QvTextEditingValue &next) {
        QvTextEditingValue out;
        out.composing = next.composing;
        auto mapOffset = [&next](int offset) {
            int kept = 0;
            for (int i = 0; i < offset && i < next.text.size(); ++i)
                kept += next.text[i].isDigit() && next.text[i].unicode() < 128 ? 1 : 0;
            return kept;
        };
        for (QChar c : next.text)
            if (c.unicode() >= u'0' && c.unicode() <= u'9')
                out.text += c;
        if (next.selection.isValid())
            out.selection = {mapOffset(next.selection.base), mapOffset(next.selection.extent)};
        return out;
    };
}

QvTextField::QvTextField(QvTextEditingController *controller, QWidget *parent)
    : QTextEdit(parent)
    , m_controller(controller)
{
    Q_ASSERT(controller);
    setAcceptRichText(false);
    setAcceptDrops(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setUndoRedoEnabled(false);
    document()->setDocumentMargin(1);
    applyTextDirection();
    m_layoutMetrics = std::make_unique<FixLayoutMetricsForTextField>(viewport());
    document()->documentLayout()->setPaintDevice(m_layoutMetrics.get());
    // Qt's caret is whole pixels and as high as the line; the field paints its own.
    setCursorWidth(0);
    m_blink.setInterval(qMax(100, QGuiApplication::styleHints()->cursorFlashTime() / 2));
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretOn = !m_caretOn;
        updateCaret();
    });

    connect(document(), &QTextDocument::contentsChange, this, &QvTextField::onContentsChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &QvTextField::onCursorChanged);
    connect(this, &QTextEdit::selectionChanged, this, &QvTextField::onCursorChanged);
    connect(controller, &QvTextEditingController::valueChanged, this,
            &QvTextField::onControllerValueChanged);
    connect(controller, &QvTextEditingController::textReplaced, this,
            &QvTextField::onControllerTextReplaced);
    connect(controller, &QvTextEditingController::selectionSet, this,
            &QvTextField::onControllerSelectionSet);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, &QvTextField::applyPalette);

    withLayoutDeferred([this] {
        applyLook();
        setMaxLines(1);
        loadDocument();
    });
    m_drag = new FixDragTextForTextField(this);
    // The change since this moment is what the field reports first.
    controller->resetOldValue();
    rememberFormatBase();
}

QvTextField::~QvTextField()
{
    // The layout keeps measuring (if at all) with the viewport once the metrics device is gone.
    document()->documentLayout()->setPaintDevice(viewport());
    // The drag helper works on this field: it goes while the field is still whole.
    delete m_drag;
    m_drag = nullptr;
    hideToolbar();
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // A node can outlive its field (a chapter tab's nodes live with the tab's controller) and
    // reports the focus-out that the widget's destruction sends.
    if (m_focusNode)
        disconnect(m_focusNode, nullptr, this, nullptr);
}

// --- look -------------------------------------------------------------------------------

void QvTextField::applyLook()
{
    m_fontPx = platformSizeFactor * m_style.fontSize.value_or(16.0);
    QFont f = font();
    // Fractional pixel sizes: the point size that gives them on this screen.
    f.setPointSizeF(m_fontPx * 72.0 / qMax(1, logicalDpiY()));
    if (m_style.weight)
        f.setWeight(QFont::Weight(*m_style.weight));
    // A name that stands for other families (a font file loaded under the name the writer
    // knows it by) is tried as those families before the fallbacks: Qt itself would try them
    // only after every family of the list.
    QStringList families{f.family()};
    families += QFont::substitutes(f.family());
    families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("Microsoft YaHei");
    f.setFamilies(families);
    // Either call lays the whole document out again, even with the same font: a colour or
    // theme change must not pay for that on a long chapter.
    if (f != font() || f != document()->defaultFont()) {
        setFont(f);
        document()->setDefaultFont(f);
    }

    applyPalette();

    const std::optional<qreal> line =
        m_style.height ? std::optional<qreal>(m_fontPx * platformSizeFactor * *m_style.height)
                       : std::nullopt;
    // New blocks take the format of the block they split, so an unchanged height needs no
    // second pass over every block.
    if (line && line != m_appliedLineHeight) {
        const qreal height = *line;
        withLayoutDeferred([this, height] {
            // Inside one edit block the cursor does not measure where its ends lie.
            QTextCursor all(document());
            all.beginEditBlock();
            all.select(QTextCursor::Document);
            QTextBlockFormat format;
            format.setLineHeight(height, QTextBlockFormat::FixedHeight);
            all.mergeBlockFormat(format);
            all.endEditBlock();
        });
    }
    m_appliedLineHeight = line;
    updateHeight();
    viewport()->update();
}

void QvTextField::applyPalette()
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPalette pal = colors.themeData();
    const QColor text = m_style.color.value_or(pal.color(QPalette::Text));
    m_caretColor = m_style.color.value_or(colors.theme);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, text);
        // The selection is painted under the text by the field itself (with empty lines).
        pal.setColor(group, QPalette::Highlight, Qt::transparent);
        pal.setColor(group, QPalette::HighlightedText, text);
    }
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    viewport()->update();
}

void QvTextField::setTextStyle(const QvTextStyle &style)
{
    m_style = style;
    applyLook();
}

void QvTextField::setHintText(const QString &hint)
{
    m_hint = hint;
    viewport()->update();
}

void QvTextField::setHintStyle(const QvTextStyle &style)
{
    m_hintStyle = style;
    viewport()->update();
}

void QvTextField::applyTextDirection()
{
    // Paragraphs run in the direction of the interface. Left on Auto, the layout would scan each
    // paragraph for its first strong character every time it only moves it down, that is for
    // every paragraph below the caret at every key.
    QTextOption option = document()->defaultTextOption();
    if (option.textDirection() == layoutDirection())
        return;
    option.setTextDirection(layoutDirection());
    document()->setDefaultTextOption(option);
}

void QvTextField::setTextAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    relayoutLine();
}

void QvTextField::withLayoutDeferred(const std::function<void()> &edit)
{
    // Qt reports a new frame or block format as a change of every character: it is no edit, and
    // reading the whole document back to find that out copied a long chapter twice.
    const auto restore =
        qScopeGuard([this, was = std::exchange(m_syncing, true)] { m_syncing = was; });
    if (m_shownOnce) {
        edit();
        return;
    }
    // A null page size stops the layout; every change of the wrap mode or width sets it again.
    QTextDocument *doc = document();
    doc->setPageSize(QSizeF(0, 0));
    edit();
    doc->setPageSize(QSizeF(0, 0));
}

void QvTextField::setMaxLines(int lines)
{
    m_maxLines = qMax(0, lines);
    // Changing the wrap mode lays the document out anew for the new width.
    withLayoutDeferred([this] { applyWrapMode(); });
    updateHeight();
}

void QvTextField::applyWrapMode()
{
    useParagraphLayout(m_maxLines != 1);
    if (m_maxLines == 1) {
        setLineWrapMode(QTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding,
                      m_maxLines == 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    }
}

void QvTextField::useParagraphLayout(bool use)
{
    // Wrapped text, which can be a whole chapter, lies in a layout that lays out only the
    // paragraphs an edit changed; a single line keeps Qt's, which scrolls it sideways.
    QTextDocument *doc = document();
    QAbstractTextDocumentLayout *old = doc->documentLayout();
    if ((qobject_cast<QvParagraphLayout *>(old) != nullptr) == use)
        return;
    const QVariant cursorWidth = old->property("cursorWidth");
    // Installing a layout reports the whole text as changed: it is not an edit.
    const bool wasSyncing = std::exchange(m_syncing, true);
    doc->setDocumentLayout(use ? new QvParagraphLayout(doc) : nullptr);
    doc->documentLayout()->setProperty("cursorWidth", cursorWidth);
    doc->documentLayout()->setPaintDevice(m_layoutMetrics.get());
    m_syncing = wasSyncing;
}

void QvTextField::setMaxLength(std::optional<int> length)
{
    m_maxLength = length && *length > 0 ? length : std::nullopt;
    rememberFormatBase();
}

void QvTextField::setInputFormatters(QList<QvInputFormatter> formatters)
{
    m_formatters = std::move(formatters);
    rememberFormatBase();
}

void QvTextField::setFocusNode(QvFocusNode *node)
{
    if (m_focusNode)
        disconnect(m_focusNode, nullptr, this, nullptr);
    m_focusNode = node;
    if (node) {
        node->attach(this);
        connect(node, &QvFocusNode::focusChanged, this, [this] { Q_EMIT selectionUpdated(); });
    }
}

void QvTextField::setBoxHeight(std::optional<qreal> height)
{
    m_boxHeight = height;
    updateHeight();
}

void QvTextField::setBoxPadding(std::optional<QMargins> padding)
{
    m_boxPadding = padding;
    setViewportMargins(padding.value_or(QMargins()));
    updateHeight();
}

qreal QvTextField::preferredLineHeight() const
{
    if (m_style.height)
        return m_fontPx * platformSizeFactor * *m_style.height;
    return QFontMetricsF(font()).lineSpacing();
}

QColor QvTextField::textColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void QvTextField::updateHeight()
{
    const QMargins pad = m_boxPadding.value_or(QMargins());
    if (m_boxHeight) {
        setFixedHeight(qCeil(*m_boxHeight));
        return;
    }
    if (m_maxLines == 0) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const qreal lines = preferredLineHeight() * m_maxLines;
    setFixedHeight(qCeil(lines + 2 * document()->documentMargin()) + pad.top() + pad.bottom());
}

// --- controller <-> document --------------------------------------------------------------

QString QvTextField::toDocumentText(const QString &text)
{
    // Read first: a text without "\r" (nearly every chapter) goes on shared, not copied.
    const qsizetype first = text.indexOf(u'\r');
    if (first < 0)
        return text;
    QString out = text;
    for (auto c = out.begin() + first; c != out.end(); ++c) {
        if (*c == u'\r')
            *c = QChar(crPlaceholder);
    }
    return out;
}

QString QvTextField::fromDocumentText(QString text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator)
            c = u'\n';
        else if (c.unicode() == crPlaceholder)
            c = u'\r';
    }
    return text;
}

QString QvTextField::documentText(int start, int end) const
{
    if (end <= start)
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return fromDocumentText(cursor.selectedText());
}

void QvTextField::loadDocument()
{
    const bool wasSyncing = std::exchange(m_syncing, true);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(toDocumentText(m_controller->text()));
    setTextCursorFromSelection(m_controller->selection());
    m_syncing = wasSyncing;
}

void QvTextField::setTextCursorFromSelection(QvTextSelection selection)
{
    const QvTextSelection s =
        QvTextEditingController::clampSelection(selection, document()->characterCount() - 1);
    QTextCursor cursor(document());
    if (s.isValid()) {
        cursor.setPosition(s.base);
        cursor.setPosition(s.extent, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void QvTextField::onContentsChange(int position, int removed, int added)
{
    followPaintedCurrentMatch(position, removed, added);
    if (m_syncing || !m_controller)
        return;
    const QString &text = m_controller->text();
    const int length = int(text.size());
    const int documentLength = document()->characterCount() - 1;
    // Qt counts the block's final separator in some changes (preedit updates, edits at the
    // end); clamp to the text and check that the lengths add up, else read the whole text.
    const int r = qMin(removed, length - position);
    const int a = qMin(added, documentLength - position);
    if (position < 0 || r < 0 || a < 0 || length - r + a != documentLength) {
        fullResync();
        return;
    }
    const QString inserted = documentText(position, position + a);
    if (QStringView(inserted) == QStringView(text).mid(position, r))
        return; // a preedit or a format changed, not the text
    m_controller->fieldEdit(position, r, inserted);
    m_userEdited = true;
    markDirty();
}

void QvTextField::fullResync()
{
    const QString now = fromDocumentText(document()->toRawText());
    const QString &text = m_controller->text();
    const auto [prefix, suffix] = QvTextEditingController::commonEnds(text, now);
    const int removed = int(text.size()) - prefix - suffix;
    const int added = int(now.size()) - prefix - suffix;
    if (removed == 0 && added == 0)
        return;
    m_controller->fieldEdit(prefix, removed, now.mid(prefix, added));
    m_userEdited = true;
    markDirty();
}

void QvTextField::onCursorChanged()
{
    if (m_syncing || !m_controller)
        return;
    const QTextCursor cursor = textCursor();
    const QvTextSelection selection{cursor.anchor(), cursor.position()};
    if (m_hasPreedit)
        m_controller->fieldSetComposing(cursor.position(), m_controller->composingText());
    if (selection == m_controller->selection())
        return;
    m_controller->fieldSetSelection(selection);
    markDirty();
}

void QvTextField::onControllerTextReplaced(int start, int removed, int added)
{
    // A text replaced under a drag would move the wrong characters.
    if (m_drag)
        m_drag->abandon();
    clearPreedit();
    m_syncing = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(start + removed, QTextCursor::KeepAnchor);
    cursor.insertText(toDocumentText(m_controller->text().mid(start, added)));
    cursor.endEditBlock();
    m_syncing = false;
    rememberFormatBase();
}

void QvTextField::onControllerSelectionSet()
{
    const QvTextSelection s = m_controller->selection();
    if (!s.isValid())
        return;
    m_syncing = true;
    setTextCursorFromSelection(s);
    m_syncing = false;
    m_formatBase.selection = s;
}

void QvTextField::clearPreedit()
{
    if (!m_hasPreedit)
        return;
    m_hasPreedit = false;
    m_syncing = true;
    QInputMethodEvent end;
    QTextEdit::inputMethodEvent(&end);
    m_syncing = false;
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void QvTextField::endBatch()
{
    // An event the input rules' own edit sends (Qt asks the input method about the moved caret
    // from inside it) must not run the rules again over a half-applied value.
    if (--m_batch == 0 && m_dirty && !m_formatting)
        flush();
}

void QvTextField::markDirty()
{
    m_dirty = true;
    if (m_batch == 0 && !m_formatting)
        flush();
}

void QvTextField::flush()
{
    m_dirty = false;
    if (m_userEdited && !m_controller->isComposing() && hasInputRules())
        applyInputRules();
    // The rules' own edit is part of this change, not one still to flush.
    m_dirty = false;
    m_userEdited = false;
    // The value the next edit starts from, composing or not (a commit that ends a composition
    // is cut, not refused).
    if (hasInputRules())
        rememberFormatBase();
    m_controller->notify();
}

void QvTextField::rememberFormatBase()
{
    if (!m_controller) {
        m_formatBase = {};
        return;
    }
    // The value the next edit starts from is first the controller's own text, shared: a
    // chapter just opened is never copied for it, and while nobody types nothing differs. From
    // the first edit on it keeps a buffer of its own, changed in place as the controller's is;
    // sharing the controller's buffer then would make every key copy the whole text to change
    // one character: on a long chapter megabytes, and the fresh pages they land on cost more
    // than the rest of the key.
    const QString &text = m_controller->text();
    QString &base = m_formatBase.text;
    if (base.isEmpty() || text.isEmpty()) {
        base = text;
    } else if (base.constData() != text.constData()) {
        const auto [prefix, suffix] = QvTextEditingController::commonEnds(base, text);
        base.replace(prefix, base.size() - prefix - suffix, text.constData() + prefix,
                     text.size() - prefix - suffix);
    }
    m_formatBase.selection = m_controller->selection();
    m_formatBase.composing = m_controller->isComposing();
}

QvTextEditingValue QvTextField::currentValue() const
{
    if (!m_controller)
        return {};
    return {m_controller->text(), m_controller->selection(), m_controller->isComposing()};
}

QvTextEditingValue QvTextField::runFormatters(const QvTextEditingValue &old,
                                              QvTextEditingValue next) const
{
    for (const QvInputFormatter &formatter : m_formatters)
        if (formatter)
            next = formatter(old, next);
    return next;
}

bool QvTextField::isOverLimit(const QString &text) const
{
    return m_maxLength && graphemeCount(text) > *m_maxLength;
}

void QvTextField::applyInputRules()
{
    const QvTextEditingValue old = m_formatBase;
    QvTextEditingValue next = runFormatters(old, currentValue());
    if (isOverLimit(next.text)) {
        // Already full and not composing before: keep what was there; else cut to the limit.
        if (graphemeCount(old.text) == *m_maxLength && !old.composing) {
            next = old;
        } else if (!next.composing) {
            const QString cut = truncateGraphemes(next.text, *m_maxLength);
            const int n = int(cut.size());
            next.selection = next.selection.isValid()
                                 ? QvTextSelection{qMin(next.selection.start(), n),
                                                   qMin(next.selection.end(), n)}
                                 : QvTextSelection{};
            next.text = cut;
        }
    }
    if (next.text != m_controller->text() || next.selection != m_controller->selection())
        setDocumentValue(next);
}

void QvTextField::setDocumentValue(const QvTextEditingValue &value)
{
    m_formatting = true;
    const QString &text = m_controller->text();
    const auto [prefix, suffix] = QvTextEditingController::commonEnds(text, value.text);
    QTextCursor cursor(document());
    cursor.setPosition(prefix);
    cursor.setPosition(int(text.size()) - suffix, QTextCursor::KeepAnchor);
    const QString middle = value.text.mid(prefix, value.text.size() - prefix - suffix);
    if (cursor.hasSelection() || !middle.isEmpty())
        cursor.insertText(toDocumentText(middle));
    if (value.selection.isValid())
        setTextCursorFromSelection(value.selection);
    m_formatting = false;
}

void QvTextField::onControllerValueChanged()
{
    if (!m_controller->isComposing()) {
        if (m_controller->commitChange())
            Q_EMIT changed(m_controller->text());
    }
    Q_EMIT selectionUpdated();
    updateFindHighlights();
    // The field paints the selection and the hint itself; the text's own damage Qt repaints.
    const QvTextSelection s = m_controller->selection();
    const bool ranged = s.isValid() && !s.isCollapsed();
    const bool empty = m_controller->text().isEmpty();
    if (ranged || m_paintedRange || empty != m_paintedEmpty)
        viewport()->update();
    m_paintedRange = ranged;
    m_paintedEmpty = empty;
    restartBlink();
}

// --- events ----------------------------------------------------------------------------------

bool QvTextField::event(QEvent *e)
{
    if ((e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::ParentChange) &&
        m_layoutMetrics)
        m_layoutMetrics->refresh();
    else if (e->type() == QEvent::LayoutDirectionChange)
        applyTextDirection();
    if (e->type() == QEvent::KeyPress && m_focusNode &&
        m_focusNode->handleKeyEvent(static_cast<QKeyEvent *>(e)))
        return true;
    beginBatch();
    const bool result = QTextEdit::event(e);
    endBatch();
    return result;
}

bool QvTextField::viewportEvent(QEvent *e)
{
    beginBatch();
    const bool result = QTextEdit::viewportEvent(e);
    endBatch();
    return result;
}

bool QvTextField::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_watchedWindow && e->type() == QEvent::Move && hasFocus()) {
        // The caret moved on screen with the window: the input method must hear of it.
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        reportImePosition();
    }
    return QTextEdit::eventFilter(watched, e);
}

void QvTextField::showEvent(QShowEvent *e)
{
    m_layoutMetrics->refresh();
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The layout waited for this moment (see withLayoutDeferred): setting the wrap width
        // again gives the document its page size, which lays it out lazily from the top.
        if (document()->pageSize().isNull())
            setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
        relayoutLine();
    }
    QTextEdit::showEvent(e);
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    if (m_autofocus) {
        m_autofocus = false;
        setFocus(Qt::OtherFocusReason);
    }
    updateFindHighlights();
}

void QvTextField::resizeEvent(QResizeEvent *e)
{
    QTextEdit::resizeEvent(e);
    if (e->oldSize().width() != e->size().width())
        relayoutLine();
    updateFindHighlights();
}

void QvTextField::relayoutLine()
{
    if (m_maxLines != 1 || !m_shownOnce)
        return;
    // Qt gives an unwrapped document the viewport's width to align in only once a layout has
    // found an aligned line; before that the width is 0, and a centred or end-aligned line laid
    // out then stays at the start until something lays it out again. Whether it is found depends
    // on what happened first (a font, a width, the first paint), so the line is laid out again
    // until the width is the viewport's. One line costs nothing to lay out.
    for (int pass = 0; pass < 2; ++pass) {
        setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
        if (document()->pageSize().width() == viewport()->width() ||
            !document()->documentLayout()->property("contentHasAlignment").toBool())
            break;
    }
}

void QvTextField::focusInEvent(QFocusEvent *e)
{
    QTextEdit::focusInEvent(e);
    restartBlink();
    if (!m_controller->selection().isValid()) {
        if (e->reason() == Qt::MouseFocusReason) {
            // The press that gave the focus puts the caret where it lands. Moving it to the end
            // first would scroll there (laying out the whole text), and the press would then hit
            // a different place.
            const QTextCursor cursor = textCursor();
            m_controller->fieldSetSelection({cursor.anchor(), cursor.position()});
            markDirty();
            return;
        }
        // A field entered without a caret starts at the end of its text. When the window's
        // activation gives the focus, the view stays where it is (a chapter opens at its start,
        // or at its end by the writer's choice): the caret goes to the end only when the end
        // is in view, else to the first place shown. Following the caret to the end would
        // lay out the whole text first.
        // (Even moving a cursor to the end measures the last line, laying out all before it.)
        const int end = document()->characterCount() - 1;
        QTextCursor cursor(document());
        if (e->reason() == Qt::ActiveWindowFocusReason &&
            cursorForPosition(viewport()->rect().bottomRight()).position() != end) {
            cursor = cursorForPosition(viewport()->rect().topLeft());
        } else {
            cursor.movePosition(QTextCursor::End);
        }
        setTextCursor(cursor);
        m_controller->fieldSetSelection(QvTextSelection::collapsed(cursor.position()));
        markDirty();
    }
}

void QvTextField::focusOutEvent(QFocusEvent *e)
{
    QTextEdit::focusOutEvent(e);
    m_blink.stop();
    viewport()->update();
}

void QvTextField::keepCaretOutsideLineBreak()
{
    // Between the two characters of "\r\n" nothing may be typed: the text would gain a lone "\r".
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || cursor.position() == 0)
        return;
    const int p = cursor.position();
    if (document()->characterAt(p - 1).unicode() == crPlaceholder &&
        document()->characterAt(p) == QChar::ParagraphSeparator) {
        cursor.setPosition(p - 1);
        setTextCursor(cursor);
    }
}

void QvTextField::insertUserText(const QString &text)
{
    // One change for the rules, whoever inserts: a key inside the field's event, or a paste
    // from its menu or any other caller outside one.
    beginBatch();
    keepCaretOutsideLineBreak();
    QTextCursor cursor = textCursor();
    cursor.insertText(toDocumentText(text));
    setTextCursor(cursor);
    ensureCaretVisibleWithPadding();
    endBatch();
}

bool QvTextField::moveUserText(int start, int end, int to)
{
    if (!m_controller || isReadOnly())
        return false;
    const QString &text = m_controller->text();
    const int length = int(text.size());
    if (start < 0 || end <= start || end > length || to < 0 || to > length ||
        (to >= start && to <= end))
        return false;
    // The rules see the moved text arrive at its new place, as a paste there would.
    QvTextEditingValue old;
    old.text = text;
    old.text.remove(start, end - start);
    const int at = to > end ? to - (end - start) : to;
    old.selection = QvTextSelection::collapsed(at);
    const QString entering = filterInput(text.mid(start, end - start));
    QvTextEditingValue proposed = old;
    proposed.text.insert(at, entering);
    proposed.selection = {at, at + int(entering.size())};
    const QvTextEditingValue next = runFormatters(old, proposed);
    // Cutting to the limit would drop words that were already there: a move that would take the
    // text over it is refused (a text already over it, set from outside, may still be moved).
    if (next.text == text ||
        (isOverLimit(next.text) && graphemeCount(next.text) > graphemeCount(text)))
        return false;
    // One replaced range covering the move: the field sees one edit, history one step.
    const auto [prefix, suffix] = QvTextEditingController::commonEnds(text, next.text);
    m_controller->replace(prefix, length - prefix - suffix,
                          next.text.mid(prefix, next.text.size() - prefix - suffix),
                          next.selection);
    return true;
}

QString QvTextField::filterInput(const QString &text) const
{
    QString out = normaliseLineBreaks(text);
    if (m_maxLines == 1)
        out.remove(u'\n');
    return out;
}

void QvTextField::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Undo)) {
        m_controller->undo();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Redo)) {
        m_controller->redo();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (m_maxLines == 1) {
            Q_EMIT submitted(m_controller->text());
            return;
        }
        if (!isReadOnly())
            insertUserText(QStringLiteral("\n"));
        return;
    }
    if (!isReadOnly() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) &&
        e->modifiers() == Qt::NoModifier && !textCursor().hasSelection()) {
        // "\r\n" is one line break: it goes as a whole.
        const int p = textCursor().position();
        const QTextDocument *doc = document();
        auto at = [doc](int i) {
            return doc->characterAt(i).unicode();
        };
        int from = -1, to = -1;
        if (e->key() == Qt::Key_Backspace && p >= 2 && at(p - 1) == 0x2029 &&
            at(p - 2) == crPlaceholder) {
            from = p - 2;
            to = p;
        } else if (e->key() == Qt::Key_Delete && at(p) == crPlaceholder && at(p + 1) == 0x2029) {
            from = p;
            to = p + 2;
        } else if (p >= 1 && at(p - 1) == crPlaceholder && at(p) == 0x2029) {
            from = p - 1;
            to = p + 1;
        }
        if (from >= 0) {
            QTextCursor cursor(document());
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            setTextCursor(cursor);
            e->accept();
            return;
        }
    }
    const QList<uint> codePoints = QStringView(e->text()).toUcs4();
    if (!codePoints.isEmpty() && QChar::isPrint(char32_t(codePoints.first())) && !isReadOnly()) {
        const QString text = filterInput(e->text());
        e->accept();
        if (!text.isEmpty())
            insertUserText(text);
        return;
    }
    QTextEdit::keyPressEvent(e);
    ensureCaretVisibleWithPadding();
}

void QvTextField::inputMethodEvent(QInputMethodEvent *e)
{
    if (isReadOnly()) {
        e->ignore();
        return;
    }
    const QString commit = filterInput(e->commitString());
    if (!m_hasPreedit && (!commit.isEmpty() || !e->preeditString().isEmpty()))
        keepCaretOutsideLineBreak();
    m_hasPreedit = !e->preeditString().isEmpty();
    if (commit != e->commitString()) {
        QInputMethodEvent filtered(e->preeditString(), e->attributes());
        filtered.setCommitString(commit, e->replacementStart(), e->replacementLength());
        QTextEdit::inputMethodEvent(&filtered);
    } else {
        QTextEdit::inputMethodEvent(e);
    }
    m_controller->fieldSetComposing(textCursor().position(), e->preeditString());
    markDirty();
    ensureCaretVisibleWithPadding();
}

QVariant QvTextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant value = QTextEdit::inputMethodQuery(query);
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) &&
        (value.userType() == QMetaType::QRectF || value.userType() == QMetaType::QRect)) {
        QRectF rect = value.toRectF();
        rect.setWidth(qMax(rect.width(), cursorWidthPx));
        rect.setHeight(qMax(rect.height(), 1.0));
        value = rect;
    }
    return value;
}

bool QvTextField::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void QvTextField::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    const QString text = filterInput(source->text());
    if (!text.isEmpty() || textCursor().hasSelection())
        insertUserText(text);
}

QMimeData *QvTextField::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(fromDocumentText(textCursor().selectedText()));
    return data;
}

void QvTextField::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    updateFindHighlights();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void QvTextField::ensureCaretVisibleWithPadding()
{
    ensureCursorVisible();
    if (m_maxLines == 1)
        return;
    const QRect caret = cursorRect();
    const int h = viewport()->height();
    const int top = qMin(m_scrollPadding.top(), qMax(0, (h - caret.height()) / 2));
    const int bottom = qMin(m_scrollPadding.bottom(), qMax(0, (h - caret.height()) / 2));
    QScrollBar *bar = verticalScrollBar();
    if (caret.top() < top)
        bar->setValue(bar->value() - (top - caret.top()));
    else if (caret.bottom() > h - bottom)
        bar->setValue(bar->value() + (caret.bottom() - (h - bottom)));
}

// --- painting ------------------------------------------------------------------------------

void QvTextField::updateFindHighlights()
{
    if (!m_controller)
        return;
    const QString &findText = m_controller->findText();
    const QList<FindBean> &matches = m_controller->matches();
    const int index = m_controller->currentFindIndex();
    std::optional<FindBean> current;
    if (index >= 0 && index < matches.size())
        current = matches[index];
    // An edit repaints the paragraphs it changed, and with them the matches it made or moved;
    // a match across a line break can reach into a paragraph the edit did not touch.
    const bool acrossParagraphs = findText.contains(u'\n') && !matches.isEmpty();
    if (findText != m_paintedFindText || current != m_paintedCurrent || acrossParagraphs)
        viewport()->update();
    m_paintedFindText = findText;
    m_paintedCurrent = current;
}

void QvTextField::followPaintedCurrentMatch(int position, int removed, int added)
{
    if (!m_paintedCurrent || position >= m_paintedCurrent->end)
        return;
    if (position + removed <= m_paintedCurrent->start) {
        m_paintedCurrent->start += added - removed;
        m_paintedCurrent->end += added - removed;
        return;
    }
    m_paintedCurrent.reset();
}

QList<QvTextField::FindBox> QvTextField::findBoxes(const QRect &area) const
{
    return findBoxes(area, nullptr);
}

QList<QvTextField::FindBox> QvTextField::findBoxes(const QRect &area,
                                                   QList<BoxGlyphs> *glyphs) const
{
    QList<FindBox> boxes;
    if (!m_controller)
        return boxes;
    const QList<FindBean> &matches = m_controller->matches();
    if (matches.isEmpty())
        return boxes;
    const auto [first, last] = visibleRange();
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int current = m_controller->currentFindIndex();
    // The characters of one line whose glyphs the boxes paint, merged where two boxes' ranges
    // meet: a glyph drawn twice would have darker edges.
    struct LineRange
    {
        const QTextLayout *layout = nullptr;
        int line = -1;
        int start = 0;
        int end = 0;
    } range;
    auto takeGlyphs = [&] {
        if (!range.layout)
            return;
        const QPointF at = range.layout->position() - scroll;
        const QTextLine line = range.layout->lineAt(range.line);
        for (const QGlyphRun &run : line.glyphRuns(range.start, range.end - range.start))
            glyphs->append({at, run});
        range = {};
    };
    // One box per line a match covers, as high as the line's text.
    auto addBoxes = [&](const QTextBlock &block, int from, int to, bool isCurrent) {
        // First the paragraph's place: a paragraph only measured so far gets its lines there.
        const QPointF origin =
            document()->documentLayout()->blockBoundingRect(block).topLeft() - scroll;
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return;
        for (QTextLine line = layout->lineForTextPosition(from); line.isValid();
             line = layout->lineAt(line.lineNumber() + 1)) {
            const int lineEnd = line.textStart() + line.textLength();
            const int a = qMax(from, line.textStart());
            const int b = qMin(to, lineEnd);
            if (b > a) {
                const qreal x1 = line.cursorToX(a);
                const qreal x2 = line.cursorToX(b);
                const qreal top = origin.y() + line.y();
                const QRect pixels(QPoint(qRound(origin.x() + qMin(x1, x2)), qRound(top)),
                                   QPoint(qRound(origin.x() + qMax(x1, x2)) - 1,
                                          int(std::ceil(top + line.height())) - 1));
                if (pixels.intersects(area)) {
                    boxes.append({pixels, isCurrent});
                    if (glyphs) {
                        // A neighbour's edge can reach into the box: it is black there too.
                        const int start = qMax(line.textStart(), a - 1);
                        const int end = qMin(lineEnd, b + 1);
                        if (range.layout == layout && range.line == line.lineNumber() &&
                            start <= range.end) {
                            range.end = qMax(range.end, end);
                        } else {
                            takeGlyphs();
                            range = {layout, line.lineNumber(), start, end};
                        }
                    }
                }
            }
            if (lineEnd >= to)
                break;
        }
    };
    auto it = std::lower_bound(matches.begin(), matches.end(), first,
                               [](const FindBean &m, int pos) { return m.end < pos; });
    for (; it != matches.end() && it->start <= last; ++it) {
        const bool isCurrent = int(it - matches.begin()) == current;
        for (QTextBlock block = document()->findBlock(it->start);
             block.isValid() && block.position() < it->end; block = block.next()) {
            const int from = qMax(it->start, block.position()) - block.position();
            const int to = qMin(it->end, block.position() + block.length() - 1) - block.position();
            addBoxes(block, from, to, isCurrent);
        }
    }
    takeGlyphs();
    return boxes;
}

void QvTextField::drawDocument(QPainter &painter, const QRect &area, const QRegion &clip,
                               QColor text)
{
    painter.save();
    painter.setClipRegion(clip);
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    if (auto *paragraphs = qobject_cast<QvParagraphLayout *>(document()->documentLayout()))
        paragraphs->setViewBottom(scroll.y() + viewport()->height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, text);
    // The caret and the selection are the field's own (Qt's are invisible here).
    context.cursorPosition = -1;
    context.clip = QRectF(area.translated(scroll));
    document()->documentLayout()->draw(&painter, context);
    painter.restore();
}

std::pair<int, int> QvTextField::visibleRange() const
{
    // Walks from the block that was first in view the last time: the view seldom moves far
    // between two calls (a keystroke, a repaint), while the layout's own hit test walks every
    // block from the top of a long chapter.
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const qreal top = verticalScrollBar()->value();
    const qreal bottom = top + viewport()->height();
    QTextBlock block =
        document()->findBlock(qBound(0, m_visibleFirst, qMax(0, document()->characterCount() - 1)));
    if (!block.isValid())
        block = document()->begin();
    while (block.previous().isValid() && layout->blockBoundingRect(block).top() > top)
        block = block.previous();
    while (block.next().isValid() && layout->blockBoundingRect(block).bottom() <= top)
        block = block.next();
    const QTextBlock first = block;
    while (block.next().isValid() && layout->blockBoundingRect(block).bottom() < bottom)
        block = block.next();
    m_visibleFirst = first.position();
    return {first.position(), block.position() + block.length() - 1};
}

QList<QRectF> QvTextField::getBoxesForSelection(int start, int end, bool all)
{
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    std::optional<std::pair<int, int>> visible;
    if (!all)
        visible = visibleRange();
    QList<QRectF> boxes = FixSelectedEmptyLineBox::documentBoxes(document(), m_controller->text(),
                                                                 start, end, m_fontPx, visible);
    for (QRectF &box : boxes)
        box.translate(-scroll);
    return boxes;
}

std::optional<QRectF> QvTextField::caretRectAt(int offset)
{
    const int length = document()->characterCount() - 1;
    if (offset < 0 || offset > length)
        return std::nullopt;
    const std::optional<QRectF> rect = FixSelectedEmptyLineBox::caretRect(document(), offset);
    if (!rect)
        return std::nullopt;
    return rect->translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

int QvTextField::offsetAt(QPointF viewportPosition) const
{
    // Above or below the text a point means the first or the last line at its x.
    const qreal margin = document()->documentMargin();
    const qreal top = margin - verticalScrollBar()->value();
    const qreal bottom = document()->size().height() - margin - verticalScrollBar()->value();
    viewportPosition.setY(qBound(top + 0.5, viewportPosition.y(), qMax(top + 0.5, bottom - 0.5)));
    return cursorForPosition(viewportPosition.toPoint()).position();
}

void QvTextField::paintEvent(QPaintEvent *e)
{
    // Taken while the lines are still shaped for the boxes: drawing the text lets go of that.
    // Glyphs alone carry no underline or strike-out: a font with one draws whole lines instead.
    const QFont &drawn = document()->defaultFont();
    const bool decorated = drawn.underline() || drawn.overline() || drawn.strikeOut();
    QList<BoxGlyphs> black;
    const QList<FindBox> highlights = findBoxes(e->rect(), decorated ? nullptr : &black);
    {
        QPainter painter(viewport());
        const QvTextSelection s = m_controller->selection();
        if (s.isValid() && !s.isCollapsed()) {
            for (const QRectF &box : getBoxesForSelection(s.start(), s.end()))
                painter.fillRect(box, selectionColor());
        }
        for (const FindBox &box : highlights)
            painter.fillRect(box.rect, box.current ? currentFindColor() : findColor());
        if (m_controller->text().isEmpty() && !m_hint.isEmpty() && !m_hasPreedit) {
            QFont hintFont = font();
            const qreal px = platformSizeFactor * m_hintStyle.fontSize.value_or(16.0);
            hintFont.setPointSizeF(px * 72.0 / qMax(1, logicalDpiY()));
            painter.setFont(hintFont);
            painter.setPen(m_hintStyle.color.value_or(palette().color(QPalette::PlaceholderText)));
            const qreal margin = document()->documentMargin();
            const QRectF area =
                QRectF(viewport()->rect()).adjusted(margin, margin, -margin, -margin);
            painter.drawText(area,
                             int(document()->defaultTextOption().alignment() | Qt::AlignTop) |
                                 Qt::TextSingleLine,
                             m_hint);
        }
    }
    if (highlights.isEmpty()) {
        QTextEdit::paintEvent(e);
    } else {
        // Highlighted characters are black. Qt's way to colour them (extra selections) builds
        // and clips by painter paths for every match, which made a common find text the largest
        // cost of a keystroke; here the text is drawn around the boxes, and inside them only the
        // glyphs of the matched characters (drawing every line under the boxes again cost as
        // much as all the text).
        QRegion boxes;
        for (const FindBox &box : highlights)
            boxes += box.rect;
        QPainter painter(viewport());
        const QColor text = palette().color(QPalette::Text);
        drawDocument(painter, e->rect(), e->region() - boxes, text);
        if (decorated) {
            drawDocument(painter, boxes.boundingRect() & e->rect(), e->region() & boxes, Qt::black);
        } else {
            painter.setClipRegion(e->region() & boxes);
            painter.setPen(Qt::black);
            for (const BoxGlyphs &glyphs : black)
                painter.drawGlyphRun(glyphs.origin, glyphs.run);
        }
    }
    if (const auto caret = caretPaintRect()) {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(*caret, m_caretColor);
    }
    if (hasFocus())
        reportImePosition();
}

std::optional<QRectF> QvTextField::caretPaintRect() const
{
    const QvTextSelection s = m_controller->selection();
    if (!hasFocus() || !m_caretOn || isReadOnly() || (s.isValid() && !s.isCollapsed()))
        return std::nullopt;
    // cursorRect() follows the caret inside an open composition too.
    const QRect line = cursorRect();
    const qreal height = cursorHeight();
    const qreal top = line.top() + (line.height() - height) / 2;
    return QRectF(line.left(), top, cursorWidthPx, height);
}

void QvTextField::updateCaret()
{
    viewport()->update(m_lastCaretRect);
    if (const auto caret = caretPaintRect()) {
        m_lastCaretRect = caret->toAlignedRect().adjusted(-1, -1, 1, 1);
        viewport()->update(m_lastCaretRect);
    }
}

void QvTextField::restartBlink()
{
    m_caretOn = true;
    if (hasFocus() && m_blink.interval() > 0)
        m_blink.start();
    else
        m_blink.stop();
    updateCaret();
}

void QvTextField::reportImePosition()
{
    // The caret at the start of a selected range, else where Qt's caret is (inside an open
    // composition too), in the field's coordinates.
    QRectF caret = QTextEdit::inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QvTextSelection s = m_controller->selection();
    if (s.isValid() && !s.isCollapsed() && !m_hasPreedit) {
        if (const auto start = caretRectAt(s.start()))
            caret = start->translated(viewport()->pos());
    }
    FixImePosition::reportCaret(this, caret, cursorHeight());
}

// --- context menu --------------------------------------------------------------------------

void QvTextField::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
    showContextMenu(viewport()->mapFrom(this, e->pos()));
}

void QvTextField::showContextMenu(QPoint viewportPosition)
{
    hideToolbar();
    QWidget *host = window();
    if (!host)
        return;
    QPointer<QvTextField> self(this);
    auto *list = new QvListPopup(contextMenuItems());
    const QPointF at = host->mapFromGlobal(viewport()->mapToGlobal(viewportPosition));
    m_menu = new QvPopupView(
        at,
        [self] {
            if (self)
                self->hideToolbar();
        },
        list, host);
    m_menu->show();
    m_menu->raise();
}

QList<QvPopupItem> QvTextField::contextMenuItems()
{
    const bool editable = !isReadOnly();
    const bool hasSelection = textCursor().hasSelection();
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    const bool canPaste = editable && clip && clip->hasText();
    QPointer<QvTextField> self(this);
    auto action = [self](std::function<void(QvTextField *)> run) {
        return [self, run] {
            if (self) {
                // A row runs outside the field's own events: its edit is one change all the
                // same, with the input rules after it.
                self->beginBatch();
                run(self);
                self->endBatch();
                self->hideToolbar();
            }
        };
    };
    QList<QvPopupItem> items;
    if (m_menuExtras) {
        for (QvPopupItem item : m_menuExtras()) {
            item.onTap = action([run = std::move(item.onTap)](QvTextField *) {
                if (run)
                    run();
            });
            items.append(std::move(item));
        }
    }
    items += QList<QvPopupItem>{
        {QStringLiteral("全选  A"),
         {},
         action([](QvTextField *f) { f->selectAll(); }),
         false,
         !m_controller->text().isEmpty(),
         false},
        {QStringLiteral("剪切  X"),
         {},
         action([](QvTextField *f) { f->cut(); }),
         false,
         editable && hasSelection,
         false},
        {QStringLiteral("复制  C"),
         {},
         action([](QvTextField *f) { f->copy(); }),
         false,
         hasSelection,
         false},
        {QStringLiteral("粘贴  V"),
         {},
         action([](QvTextField *f) { f->paste(); }),
         false,
         canPaste,
         false},
    };
    return items;
}

QvPopupView *QvTextField::contextMenu() const
{
    return m_menu;
}

void QvTextField::hideToolbar()
{
    if (m_menu) {
        QvPopupView *menu = m_menu;
        m_menu = nullptr;
        menu->hide();
        menu->deleteLater();
    }
}

// --- graphemes -----------------------------------------------------------------------------

int QvTextField::graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString QvTextField::truncateGraphemes(const QString &text, int count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype at = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        at = next;
        ++seen;
    }
    return text.left(at);
}
