#include "features/editor/modules/quick_input_bar/quick_words_chip.h"

#include "features/editor/modules/aids_assets/aids_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kInset = 6; // the mark's overhang at the top and the right
constexpr int kSidePadding = 16;
constexpr qreal kFontSize = 13.5 * 0.95;
} // namespace

QuickWordsChip::QuickWordsChip(const QString &text, std::function<void()> onTap,
                               std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_onTap(std::move(onTap))
    , m_onRemove(std::move(onRemove))
    , m_remove(nullptr)
{
    AidsAssets::ensureLoaded();
    m_remove = new QvSvg(QStringLiteral("assets/icons/ic_common_remove.png"), this);
    m_remove->setSvgSize(kMark, kMark);
    m_remove->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
}

QFont QuickWordsChip::textFont() const
{
    QFont f = font();
    f.setPixelSize(qRound(kFontSize));
    return f;
}

QSize QuickWordsChip::sizeHint() const
{
    const int textWidth = QFontMetrics(textFont()).horizontalAdvance(m_text);
    return QSize(textWidth + 2 * kSidePadding + kInset, kHeight + kInset);
}

QRect QuickWordsChip::pillRect() const
{
    return QRect(0, kInset, width() - kInset, height() - kInset);
}

void QuickWordsChip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_remove->setGeometry(width() - kMark, 0, kMark, kMark);
}

void QuickWordsChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    const QRectF pill = pillRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_pressed ? colors.pressedEE : colors.blockF4);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(colors.text33);
    painter.setFont(textFont());
    // drawText with a rectangle and flags never interprets the phrase as markup.
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void QuickWordsChip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void QuickWordsChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at))
        return;
    // The mark is small; a little room around it still counts as a tap on it.
    if (m_remove->geometry().adjusted(-4, -4, 0, 0).contains(at)) {
        if (m_onRemove)
            m_onRemove();
    } else if (m_onTap) {
        m_onTap();
    }
}
