#include "widgets/qv_text.h"

#include "core/setting/setting_utils.h"
#include "widgets/qv_font_weight_style.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

QvText::QvText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QvThemeSettings::watchTextScale(this, [this] {
        if (!m_noTextScaling) {
            updateGeometry();
            update();
        }
    });
}

void QvText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

#define QV_TEXT_SETTER(name, member, type)                                                         \
    void QvText::name(type value)                                                                  \
    {                                                                                              \
        member = value;                                                                            \
        updateGeometry();                                                                          \
        update();                                                                                  \
    }

QV_TEXT_SETTER(setNoTextScaling, m_noTextScaling, bool)
QV_TEXT_SETTER(setFontSize, m_fontSize, qreal)
QV_TEXT_SETTER(setFontWeight, m_weight, QFont::Weight)
QV_TEXT_SETTER(setElide, m_elide, bool)
QV_TEXT_SETTER(setMaxLines, m_maxLines, int)
QV_TEXT_SETTER(setTextAlign, m_textAlign, Qt::Alignment)
QV_TEXT_SETTER(setLineHeight, m_lineHeight, qreal)
QV_TEXT_SETTER(setFontFamily, m_family, const QString &)
QV_TEXT_SETTER(setUnderline, m_underline, bool)
QV_TEXT_SETTER(setLineThrough, m_lineThrough, bool)
QV_TEXT_SETTER(setItalic, m_italic, bool)
QV_TEXT_SETTER(setLetterSpacing, m_letterSpacing, qreal)
QV_TEXT_SETTER(setBoxWidth, m_boxWidth, qreal)
QV_TEXT_SETTER(setBoxHeight, m_boxHeight, qreal)
QV_TEXT_SETTER(setBoxPadding, m_padding, const QMarginsF &)
QV_TEXT_SETTER(setBoxMargin, m_margin, const QMarginsF &)
QV_TEXT_SETTER(setBoxAlignment, m_boxAlignment, Qt::Alignment)
QV_TEXT_SETTER(setBoxRadius, m_radius, qreal)
QV_TEXT_SETTER(setBoxBorder, m_border, const QvBorder &)
QV_TEXT_SETTER(setShadows, m_shadows, const QList<QvShadow> &)
#undef QV_TEXT_SETTER

void QvText::setColor(const QColor &colour)
{
    m_colour = colour;
    m_colourRole = nullptr;
    update();
}

void QvText::setColorRole(QColor QvBaseTheme::*role)
{
    m_colourRole = role;
    m_colour.reset();
    update();
}

void QvText::setPressedColor(const QColor &colour)
{
    m_pressedColour = colour;
    updateInteraction();
}

void QvText::setBoxBackground(const QColor &colour)
{
    m_boxBackground = colour;
    update();
}

void QvText::setPressedBoxBackground(const QColor &colour)
{
    m_pressedBoxBackground = colour;
    updateInteraction();
}

void QvText::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    updateInteraction();
}

void QvText::setOnTapUp(std::function<void(const TapDetails &)> onTapUp)
{
    m_onTapUp = std::move(onTapUp);
    updateInteraction();
}

void QvText::setPosition(const std::optional<Position> &position)
{
    QvLayoutProps::setPosition(this, position);
}

void QvText::setFlex(int flex)
{
    QvLayoutProps::setFlex(this, flex);
}

bool QvText::hasBox() const
{
    return m_boxWidth || m_boxHeight || !m_padding.isNull() || !m_margin.isNull() ||
           m_boxAlignment || m_boxBackground || m_pressedBoxBackground || m_radius > 0 || m_border;
}

bool QvText::tracksPress() const
{
    return m_pressedColour || m_pressedBoxBackground;
}

bool QvText::isTappable() const
{
    return tracksPress() || m_onTap || m_onTapUp;
}

void QvText::updateInteraction()
{
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void QvText::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    update();
    Q_EMIT pressedChanged(pressed);
}

QColor QvText::currentTextColor() const
{
    if (m_pressed && m_pressedColour)
        return *m_pressedColour;
    if (m_colour)
        return *m_colour;
    return QvThemeUtils::getColors(this).*(m_colourRole ? m_colourRole : &QvBaseTheme::text00);
}

QColor QvText::currentBoxBackground() const
{
    if (m_pressed && m_pressedBoxBackground)
        return *m_pressedBoxBackground;
    return m_boxBackground.value_or(Qt::transparent);
}

qreal QvText::effectiveFontSize() const
{
    return m_noTextScaling ? m_fontSize : m_fontSize * QvThemeSettings::textScale();
}

void QvText::setApplyWeightSetting(bool on)
{
    if (m_applyWeightSetting == on)
        return;
    m_applyWeightSetting = on;
    if (on) {
        SettingUtils::qvFontWeight().observable().watch(this, [this] {
            updateGeometry();
            update();
        });
    }
    updateGeometry();
    update();
}

QvTextWeightStyle QvText::weightStyle() const
{
    QvTextWeightStyle style{currentTextColor(), effectiveFontSize(), m_weight, {}, 0};
    if (!m_applyWeightSetting)
        return style;
    style = applyQvFontWeight(style);
    // An inner blur of a fraction of a pixel only shaves the strokes' edges: drawn as the next
    // lighter weight, which thins them alike without blurring every frame.
    style.weight = drawnFontWeight(style);
    return style;
}

QFont QvText::font() const
{
    QFont font = QWidget::font();
    if (!m_family.isEmpty())
        font.setFamilies({m_family});
    QvPaint::setPixelSizeF(font, effectiveFontSize());
    font.setWeight(weightStyle().weight);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_lineThrough);
    if (m_letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    return font;
}

qreal QvText::lineHeightPx() const
{
    if (m_lineHeight)
        return effectiveFontSize() * *m_lineHeight;
    return QFontMetricsF(font()).height();
}

QMarginsF QvText::outerInsets() const
{
    return m_margin + m_padding;
}

qreal QvText::naturalTextWidth() const
{
    // Measured the way the text is laid out when painted: the font metrics' advance can come
    // out a little narrower than the shaped line (kerning, hinting), and a box of that width
    // then wraps its last letter onto a line it has no room for.
    QString source = m_text;
    source.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(source, font());
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return std::ceil(widest);
}

namespace {
// The text of one QvText laid out in one width, kept while text, font, width and line rules
// stay the same: shaping is what a paint costs, and the shelf repaints dozens of names on
// every scroll step. Each widget keeps its two latest widths (a paint measures the box and
// then draws at the text's own width).
struct Laid
{
    QString text;
    QFont font;
    qreal width = -1;
    qreal lineHeight = 0;
    int maxLines = 0;
    Qt::Alignment align;
    std::shared_ptr<QTextLayout> layout;
    QList<std::pair<QTextLine, qreal>> lines;
    bool truncated = false;
    qreal height = 0;
};

std::unordered_map<const QObject *, std::array<Laid, 2>> &laidTexts()
{
    static std::unordered_map<const QObject *, std::array<Laid, 2>> texts;
    return texts;
}

std::array<Laid, 2> &laidOf(const QObject *owner)
{
    auto &texts = laidTexts();
    auto found = texts.find(owner);
    if (found == texts.end()) {
        found = texts.emplace(owner, std::array<Laid, 2>{}).first;
        QObject::connect(owner, &QObject::destroyed, [owner] { laidTexts().erase(owner); });
    }
    return found->second;
}

// The part of a text the running paint event exposes (empty outside paint events, which run one
// at a time on the UI thread): lines that cannot reach it are not drawn.
QRectF &paintedPart()
{
    static QRectF part;
    return part;
}
} // namespace

qreal QvText::layoutText(qreal width, QPainter *painter, const QPointF &origin) const
{
    const QFont wantedFont = font();
    const qreal lineHeight = lineHeightPx();
    std::array<Laid, 2> &kept = laidOf(this);
    auto fits = [&](const Laid &laid) {
        return laid.layout && laid.width == width && laid.lineHeight == lineHeight &&
               laid.maxLines == m_maxLines && laid.align == m_textAlign && laid.text == m_text &&
               laid.font == wantedFont;
    };
    if (!fits(kept[0])) {
        if (fits(kept[1])) {
            std::swap(kept[0], kept[1]);
        } else {
            kept[1] = std::move(kept[0]);
            Laid &fresh = kept[0];
            fresh = Laid{m_text,      wantedFont, width, lineHeight, m_maxLines,
                         m_textAlign, nullptr,    {},    false,      0};
            // Extra leading of a fixed line height is shared evenly above and below the glyphs.
            const qreal offset = (lineHeight - QFontMetricsF(wantedFont).height()) / 2;
            QString source = m_text;
            source.replace(QLatin1Char('\n'), QChar::LineSeparator);
            fresh.layout = std::make_shared<QTextLayout>(source, wantedFont);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            option.setAlignment(m_textAlign);
            fresh.layout->setTextOption(option);
            fresh.layout->beginLayout();
            int count = 0;
            qreal top = 0;
            while (true) {
                QTextLine line = fresh.layout->createLine();
                if (!line.isValid())
                    break;
                if (m_maxLines > 0 && count == m_maxLines) {
                    fresh.truncated = true;
                    break;
                }
                line.setLineWidth(qMax<qreal>(1, width));
                line.setPosition(QPointF(0, top + offset));
                fresh.lines.append({line, top});
                top += lineHeight;
                ++count;
            }
            fresh.layout->endLayout();
            fresh.height = top;
        }
    }
    const Laid &laid = kept[0];
    const QFont &textFont = laid.font;
    const QFontMetricsF metrics(textFont);
    const qreal glyphOffset = (laid.lineHeight - metrics.height()) / 2;
    const QString text = laid.layout->text();
    const bool truncated = laid.truncated;
    const qreal y = laid.height;
    struct Placed
    {
        QTextLine line;
        qreal y;
    };
    QList<Placed> lines;
    for (const auto &[line, top] : laid.lines)
        lines.append({line, top});
    if (painter) {
        painter->save();
        painter->setFont(textFont);
        // Text shadows (the stroke-weight setting's) first, then the text over them.
        QList<std::pair<QPointF, QColor>> passes;
        for (const QvShadow &shadow : weightStyle().shadows)
            passes.append({shadow.offset, shadow.colour});
        passes.append({QPointF(), currentTextColor()});
        // A long text is drawn in parts (a long screenshot draws it band by band): lines far
        // from the exposed part leave no pixel there. The reach covers glyphs that overhang a
        // short line box and the shadows' offsets.
        qreal reach = laid.lineHeight + metrics.height() + 2;
        for (const QvShadow &shadow : weightStyle().shadows)
            reach += qAbs(shadow.offset.y());
        for (const auto &[shift, colour] : passes) {
            painter->setPen(colour);
            const QPointF at = origin + shift;
            const QRectF &exposed = paintedPart();
            for (int i = 0; i < lines.size(); ++i) {
                const Placed &placed = lines.at(i);
                if (!exposed.isEmpty() && (at.y() + placed.y + reach < exposed.top() ||
                                           at.y() + placed.y - reach > exposed.bottom()))
                    continue;
                const bool last = i == lines.size() - 1;
                if (last && m_elide &&
                    (truncated || placed.line.naturalTextWidth() > width + 0.5)) {
                    const QString rest = text.mid(placed.line.textStart());
                    QString elided = metrics.elidedText(rest, Qt::ElideRight, width);
                    elided.replace(QChar::LineSeparator, QLatin1Char(' '));
                    const qreal w = metrics.horizontalAdvance(elided);
                    qreal x = 0;
                    if (m_textAlign & Qt::AlignHCenter)
                        x = (width - w) / 2;
                    else if (m_textAlign & Qt::AlignRight)
                        x = width - w;
                    painter->drawText(at + QPointF(x, placed.y + glyphOffset + metrics.ascent()),
                                      elided);
                } else {
                    placed.line.draw(painter, at);
                }
            }
        }
        painter->restore();
    }
    return y;
}

QSize QvText::sizeHint() const
{
    const QMarginsF insets = outerInsets();
    const qreal w = m_boxWidth ? *m_boxWidth + m_margin.left() + m_margin.right()
                               : naturalTextWidth() + insets.left() + insets.right();
    return QSize(qCeil(w), heightForWidth(qCeil(w)));
}

QSize QvText::minimumSizeHint() const
{
    if (m_boxWidth)
        return sizeHint();
    return QSize(0, heightForWidth(
                        qCeil(naturalTextWidth() + outerInsets().left() + outerInsets().right())));
}

int QvText::heightForWidth(int width) const
{
    if (m_boxHeight)
        return qCeil(*m_boxHeight + m_margin.top() + m_margin.bottom());
    const QMarginsF insets = outerInsets();
    const qreal inner = width - insets.left() - insets.right();
    return qCeil(layoutText(inner, nullptr, {}) + insets.top() + insets.bottom());
}

void QvText::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(m_margin);
    if (hasBox())
        QvPaint::box(painter, box, currentBoxBackground(), m_radius, m_border, m_shadows);
    const QRectF inner = box.marginsRemoved(m_padding);
    const qreal textHeight = layoutText(inner.width(), nullptr, {});
    qreal top = inner.top();
    const Qt::Alignment align = m_boxAlignment.value_or(Qt::AlignTop | Qt::AlignLeft);
    if (align & Qt::AlignVCenter)
        top += (inner.height() - textHeight) / 2;
    else if (align & Qt::AlignBottom)
        top += inner.height() - textHeight;
    qreal textWidth = inner.width();
    qreal left = inner.left();
    if (m_boxAlignment && !(align & Qt::AlignJustify)) {
        // A box alignment places the text at its own width inside the box.
        textWidth = qMin(inner.width(), naturalTextWidth());
        if (align & Qt::AlignHCenter)
            left += (inner.width() - textWidth) / 2;
        else if (align & Qt::AlignRight)
            left += inner.width() - textWidth;
    }
    painter.setClipRect(box);
    paintedPart() = QRectF(event->rect());
    layoutText(textWidth, &painter, QPointF(left, top));
    paintedPart() = QRectF();
}

void QvText::mousePressEvent(QMouseEvent *event)
{
    if (!isTappable() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_pressInside = true;
    if (tracksPress())
        setPressed(true);
}

void QvText::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressInside) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void QvText::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressInside || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    m_pressInside = false;
    setPressed(false);
    if (!rect().contains(event->position().toPoint()))
        return;
    const TapDetails details{event->position(), qvWindowPosition(this, event->position()),
                             event->globalPosition()};
    QPointer<QvText> self(this);
    if (m_onTapUp)
        m_onTapUp(details);
    if (self && m_onTap)
        m_onTap();
}

void QvText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
