#include "features/editor/tag_page/tag_page.h"

#include "core/font/font_utils.h"
#include "core/setting/editor_layout_utils.h"
#include "core/setting/editor_top_bottom_buttons_settings.h"
#include "core/setting/quick_scroll_settings.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/screen_utils.h"
#include "features/editor/modules/row_line/qv_row_line.h"
#include "features/editor/modules/row_line/qv_row_line_painter.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_utils.h"
#include "features/editor/widgets/editor_top_bottom_buttons.h"
#include "features/editor/widgets/quick_scroll_slider.h"
#include "features/start/ui_report.h"
#include "widgets/qv_font_weight_style.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Room above the title (and above the body when the title is hidden).
constexpr int topSpace = 16;
// Between the title and the body's first line.
constexpr int titleGap = 12;
constexpr int titleInset = 4;
// A slider dragged in a settings panel restyles the page at most this often.
constexpr int styleThrottleMs = 50;
// Restyling a chapter this long lays out more than a slider step lasts (a million characters
// take a good part of a second), so while the slider moves it waits until the slider rests.
constexpr int longChapterChars = 100000;
constexpr int styleSettleMs = 200;

bool isUndo(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Undo);
}

bool isRedo(const QKeyEvent *event)
{
    const auto combo = event->keyCombination();
    return event->matches(QKeySequence::Redo) ||
           combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combo == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}
} // namespace

TagPage::TagPage(TagLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QvTextField(logic->textController(), this);
    m_body->setMaxLines(0);
    m_body->setFocusNode(logic->textFocusNode());
    m_body->setInputFormatters(EditorUtils::getTextInputFormatters(false));
    m_body->setHintText(QStringLiteral("正文"));
    m_body->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_body);

    m_title = new QvTextField(logic->titleController(), m_body->viewport());
    m_title->setMaxLines(1);
    m_title->setFocusNode(logic->titleFocusNode());
    m_title->setMaxLength(titleLimit);
    m_title->setInputFormatters(EditorUtils::getTextInputFormatters(true));
    m_title->setHintText(QStringLiteral("无标题章节"));
    m_title->setHintStyle({{}, {}, QColor::fromRgba(0xFFCCCCCC), {}});
    m_title->setBoxPadding(QMargins(0, titleInset, 0, titleInset));
    m_title->setScrollPadding(QMargins(20, 20, 20, 20));

    m_rowLine = new QvRowLine(m_body, [this] { return textOriginY(); });

    logic->scrollController()->attach(m_body);
    m_buttons = new EditorTopBottomButtons(logic->scrollController(), this);
    m_slider = new QuickScrollSlider(logic->scrollController(), this);

    connect(m_body, &QvTextField::selectionUpdated, logic, &TagLogic::onTextSelectionChanged);
    QScrollBar *bar = m_body->verticalScrollBar();
    // Only the writer's own scrolling triggers a scrollbar action (wheel, touchpad, dragging or
    // clicking the bar); caret follow, find jumps and animations set the value directly.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_handScroll = true; });
    connect(bar, &QScrollBar::valueChanged, this, &TagPage::onScrolled);
    connect(bar, &QScrollBar::rangeChanged, this, [this] { m_slider->handleOtherScroll(); });

    // The fields' menus undo and redo through the tab's one history, as the keys do.
    const QvTextField::ContextMenuExtras undoRows = [this] {
        return undoMenuItems();
    };
    m_body->setContextMenuExtras(undoRows);
    m_title->setContextMenuExtras(undoRows);

    for (QWidget *w : {static_cast<QWidget *>(m_body), static_cast<QWidget *>(m_title)})
        w->installEventFilter(this);
    m_body->viewport()->installEventFilter(this);
    m_title->viewport()->installEventFilter(this);
    UiReport::positionAtFirstPaint(QStringLiteral("chapter text"), m_body->viewport());

    m_styleTimer = new QTimer(this);
    m_styleTimer->setSingleShot(true);
    connect(m_styleTimer, &QTimer::timeout, this, &TagPage::applyStyle);
    auto restyle = [this] {
        scheduleStyle();
    };
    SettingUtils::editorFontSize().observable().watch(this, restyle);
    SettingUtils::editorFontItalic().observable().watch(this, restyle);
    SettingUtils::editorFontUnderline().observable().watch(this, restyle);
    FontSettingUtils::editorFontFamily().watch(this, restyle);
    SettingUtils::qvFontWeight().observable().watch(this, restyle);
    SettingUtils::editorLayoutTitleAlign().observable().watch(this, restyle);
    SettingUtils::editorLayoutFontSpacing().observable().watch(this, restyle);
    SettingUtils::editorLayoutRowSpacing().observable().watch(this, restyle);
    SettingEditorLayoutHorizontalPadding::setting().observable().watch(this, restyle);
    SettingEditorLayoutBottomSafeDistance::setting().observable().watch(this, restyle);
    // The margins follow the window's width, the bottom space its height and the title bar's.
    SettingEditorTitleBarType::setting().observable().watch(this, restyle);
    ScreenUtils::screenSize().watch(this, restyle);
    Settings::quickScroll().observable().watch(this, restyle);
    Settings::editorTopBottomButtons().observable().watch(this, restyle);
    EditorThemeUtils::watch(this, restyle);
    applyStyle();
}

TagPage::~TagPage()
{
    if (m_logic)
        m_logic->scrollController()->attach(nullptr);
}

void TagPage::scheduleStyle()
{
    // A long chapter: every change restarts the wait, so it restyles once, when changes stop.
    if (m_body->document()->characterCount() > longChapterChars) {
        m_styleTimer->start(styleSettleMs);
        return;
    }
    // Throttled: the first change restyles within the interval, later ones ride along.
    if (!m_styleTimer->isActive())
        m_styleTimer->start(styleThrottleMs);
}

void TagPage::applyStyle()
{
    const double size = SettingUtils::editorFontSize().getValue();
    const QColor color = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
    const double spacing = EditorLayoutUtils::currentLetterSpacing();
    const int right = qRound(EditorLayoutUtils::currentRightMargin());
    const int left = qRound(EditorLayoutUtils::currentLeftMargin());
    const int bottom = qRound(EditorLayoutUtils::currentBottomSpace());
    const LayoutTitleAlign align = EditorLayoutUtils::currentTitleAlign();

    auto baseFont = [&](QvTextField *field) {
        QFont f = field->font();
        // The family applied, not the stored entry: a font file the writer added is stored as
        // its family, ": " and its path, and is drawn under that family once it is loaded.
        const QString family = FontSettingUtils::editorFontFamily().get();
        // "" is the application's own font, also after another family was in use.
        f.setFamily(family.isEmpty() ? QApplication::font().family() : family);
        f.setItalic(SettingUtils::editorFontItalic().getValue());
        f.setUnderline(SettingUtils::editorFontUnderline().getValue());
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        field->setFont(f);
    };

    // Body: the line height in whole pixels, so the ruled lines (whose pitch is rounded) stay
    // under the text lines all the way down.
    baseFont(m_body);
    const qreal pitch =
        QvRowLinePainter::pitch(size, SettingUtils::editorLayoutRowSpacing().getValue());
    const qreal fontPx = QvTextField::platformSizeFactor * size;
    QvTextWeightStyle weight;
    weight.colour = color;
    weight.fontSize = size;
    weight = applyQvFontWeight(weight);
    m_body->setTextStyle({size, pitch / (fontPx * QvTextField::platformSizeFactor), color,
                          int(drawnFontWeight(weight))});
    m_body->setHintStyle({size, {}, {}, int(drawnFontWeight(weight))});

    // Title: bold, 1.2 x 0.83 of the body size, no line height and no stroke weight.
    m_titleVisible = EditorLayoutUtils::isTitleVisible(align);
    m_title->setVisible(m_titleVisible);
    baseFont(m_title);
    m_title->setTextStyle({EditorLayoutUtils::titleFontSize(size), {}, color, 700});
    m_title->setTextAlignment(EditorLayoutUtils::titleAlignment(align));
    m_titleTop = topSpace;
    m_titleHeight = m_titleVisible ? m_title->height() : 0;

    // The body's document: side margins, the title's room above, the bottom space below.
    QTextDocument *doc = m_body->document();
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    const int top = m_titleVisible ? m_titleTop + m_titleHeight + titleGap : topSpace;
    if (frame.leftMargin() != left || frame.rightMargin() != right || frame.topMargin() != top ||
        frame.bottomMargin() != bottom) {
        frame.setLeftMargin(left);
        frame.setRightMargin(right);
        frame.setTopMargin(top);
        frame.setBottomMargin(bottom);
        m_body->withLayoutDeferred([doc, &frame] { doc->rootFrame()->setFrameFormat(frame); });
    }
    // The caret stays the bottom space above the bottom edge and clear of the title.
    m_body->setScrollPadding(QMargins(20, caretTitleGap, 20, qMax(20, bottom)));

    const bool quickScroll = Settings::quickScroll().isEnabled();
    m_body->setVerticalScrollBarPolicy(quickScroll ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
    m_slider->setVisible(quickScroll);
    if (!quickScroll)
        m_slider->hide();
    m_buttons->setEnabled(Settings::editorTopBottomButtons().isEnabled());
    if (!m_buttons->isEnabled())
        m_buttons->hide();
    placeTitle();
    placeOverlays();
}

qreal TagPage::textOriginY() const
{
    const QTextFrameFormat frame = m_body->document()->rootFrame()->frameFormat();
    return frame.topMargin() + m_body->document()->documentMargin() -
           m_body->verticalScrollBar()->value();
}

void TagPage::placeTitle()
{
    if (!m_titleVisible)
        return;
    const QTextFrameFormat frame = m_body->document()->rootFrame()->frameFormat();
    const int width = m_body->viewport()->width() - int(frame.leftMargin() + frame.rightMargin());
    m_title->setGeometry(int(frame.leftMargin()), m_titleTop - m_body->verticalScrollBar()->value(),
                         qMax(0, width), m_title->height());
}

void TagPage::placeOverlays()
{
    m_buttons->move(width() - 34 - m_buttons->width(), height() - 30 - m_buttons->height());
    m_slider->setGeometry(width() - QuickScrollSlider::buttonWidth, 1,
                          QuickScrollSlider::buttonWidth, qMax(0, height() - 2));
}

void TagPage::onScrolled()
{
    placeTitle();
    const bool byHand = std::exchange(m_handScroll, false);
    if (m_buttons->isEnabled()) {
        if (byHand)
            m_buttons->handleUserScroll();
        else
            m_buttons->handleOtherScroll();
    }
    if (m_slider->isVisible()) {
        if (byHand)
            m_slider->handleUserScroll();
        else
            m_slider->handleOtherScroll();
    }
}

QList<QvPopupItem> TagPage::undoMenuItems() const
{
    QPointer<TagLogic> logic = m_logic;
    if (!logic)
        return {};
    UndoUtils &history = logic->undoUtils();
    return {
        {QStringLiteral("撤销  Z"),
         {},
         [logic] {
             if (logic)
                 logic->undo();
         },
         false,
         history.canUndo(),
         false},
        {QStringLiteral("重做  Y"),
         {},
         [logic] {
             if (logic)
                 logic->redo();
         },
         false,
         history.canRedo(),
         true},
    };
}

bool TagPage::handleUndoKeys(QKeyEvent *event)
{
    if (!m_logic)
        return false;
    const bool undo = isUndo(event);
    const bool redo = !undo && isRedo(event);
    if (!undo && !redo)
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (undo)
            m_logic->undo();
        else
            m_logic->redo();
    }
    event->accept();
    return true;
}

bool TagPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        if (watched != m_body && watched != m_title)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleUndoKeys(key))
            return true;
        // Tab in the title does nothing and keeps the focus there.
        if (watched == m_title && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == m_body->viewport() || watched == m_title->viewport()) {
            m_buttons->hide();
            m_slider->hide();
        }
        break;
    case QEvent::Resize:
        if (watched == m_body->viewport())
            placeTitle();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TagPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
    placeTitle();
}

void TagPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (SettingUtils::openMoveToBottom().getValue()) {
        QPointer<TagLogic> logic = m_logic;
        QTimer::singleShot(0, this, [logic] {
            if (logic)
                logic->scrollToBottom();
        });
    }
}
