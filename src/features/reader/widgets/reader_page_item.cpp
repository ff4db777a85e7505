#include "features/reader/widgets/reader_page_item.h"

#include "core/utils/string_utils.h"
#include "features/reader/reader_text_painter.h"
#include "features/reader/widgets/reader_clock.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr qreal kArrowSize = 14;
constexpr qreal kArrowGap = 4;
constexpr qreal kHeaderFontSize = 13;
constexpr qreal kFooterFontSize = 12;

QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

const QImage &assetImage(const QString &path)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QvAssets::load(path));
    return *it;
}

} // namespace

ReaderPageItem::ReaderPageItem(std::shared_ptr<const ReaderPageBean> bean,
                               std::shared_ptr<const ReaderPageLook> look, QWidget *parent)
    : QWidget(parent)
    , m_bean(std::move(bean))
    , m_look(std::move(look))
    , m_clock(new ReaderClock(m_look->textStyle.colour, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    placeClock();
}

ReaderPageItem::~ReaderPageItem() = default;

void ReaderPageItem::setLook(std::shared_ptr<const ReaderPageLook> look)
{
    m_look = std::move(look);
    m_clock->setColor(m_look->textStyle.colour);
    m_picture = {};
    update();
}

QFont ReaderPageItem::sizedFont(qreal px, int weight, const QString &family) const
{
    QFont font = this->font();
    if (!family.isEmpty())
        font.setFamilies({family, font.family()});
    QvPaint::setPixelSizeF(font, px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QString ReaderPageItem::headerText() const
{
    return StringUtils::isolated(m_bean->index == 0 ? m_bean->bookName : m_bean->article.name);
}

QString ReaderPageItem::pageNumberText() const
{
    return QStringLiteral("%1/%2").arg(m_bean->index + 1).arg(m_bean->total);
}

QRect ReaderPageItem::headerGroupRect() const
{
    const QFontMetricsF metrics(sizedFont(kHeaderFontSize));
    const qreal room = qMax<qreal>(0, width() - 2 * kInset - kArrowSize - kArrowGap);
    const qreal textWidth = qMin(room, metrics.horizontalAdvance(headerText()));
    return QRectF(kInset, kTopSpacer, kArrowSize + kArrowGap + textWidth, kHeaderHeight)
        .toAlignedRect();
}

QRectF ReaderPageItem::textRect() const
{
    const qreal reserve = m_bean->index == 0 ? m_look->readerFontSize * 5 : 0;
    return QRectF(kInset, kTopSpacer + kHeaderHeight + reserve, width() - 2 * kInset,
                  m_look->textAreaHeight - reserve);
}

void ReaderPageItem::placeClock()
{
    const QSize hint = m_clock->sizeHint();
    m_clock->setGeometry(width() - kInset - hint.width(),
                         height() - kBottomSpacer - kFooterHeight +
                             (kFooterHeight - hint.height()) / 2,
                         hint.width(), hint.height());
}

void ReaderPageItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture = {};
    placeClock();
}

void ReaderPageItem::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.size() != (QSizeF(size()) * ratio).toSize()) {
        m_picture = QPixmap((QSizeF(size()) * ratio).toSize());
        m_picture.setDevicePixelRatio(ratio);
        QPainter painter(&m_picture);
        render(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ReaderPageItem::render(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBackground(painter);
    paintHeader(painter);
    if (m_bean->index == 0)
        paintTitle(painter);
    const QRectF area = textRect();
    ReaderTextPainter text(m_look->textStyle);
    text.paint(painter, m_bean->text, area.topLeft(), area.width(), area.height());
    paintFooter(painter);
    painter.restore();
}

void ReaderPageItem::paintBackground(QPainter &painter)
{
    const ReaderBackground &background = m_look->background;
    switch (background.kind) {
    case ReaderBackground::Kind::colour:
        painter.fillRect(rect(), background.colour);
        return;
    case ReaderBackground::Kind::image: {
        const QImage &image = assetImage(background.image);
        if (image.isNull())
            painter.fillRect(rect(), Qt::white);
        else
            painter.drawImage(QRectF(rect()), image);
        return;
    }
    case ReaderBackground::Kind::editor:
        if (m_look->paintEditorBg)
            m_look->paintEditorBg(painter, rect(), background.editorDark);
        else
            painter.fillRect(rect(), background.editorDark ? Qt::black : Qt::white);
        return;
    }
}

void ReaderPageItem::paintHeader(QPainter &painter)
{
    const QColor font = m_look->textStyle.colour;
    const qreal middle = kTopSpacer + kHeaderHeight / 2.0;
    // A thin chevron pointing back, in a 14 x 14 box.
    QPainterPath arrow;
    arrow.moveTo(kInset + kArrowSize * 0.62, middle - kArrowSize * 0.36);
    arrow.lineTo(kInset + kArrowSize * 0.26, middle);
    arrow.lineTo(kInset + kArrowSize * 0.62, middle + kArrowSize * 0.36);
    painter.setPen(QPen(withOpacity(font, 0.6), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);

    const QFont textFont = sizedFont(kHeaderFontSize);
    const QFontMetricsF metrics(textFont);
    const qreal left = kInset + kArrowSize + kArrowGap;
    const qreal room = qMax<qreal>(0, width() - kInset - left);
    painter.setFont(textFont);
    painter.setPen(withOpacity(font, 0.8));
    painter.drawText(QRectF(left, kTopSpacer, room, kHeaderHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(headerText(), Qt::ElideRight, room));
}

void ReaderPageItem::paintTitle(QPainter &painter)
{
    const qreal size = m_look->readerFontSize * 1.25;
    const qreal lineHeight = size * 1.4;
    const qreal box = m_look->readerFontSize * 5;
    const qreal width = this->width() - 2 * kInset;
    const QFont font = sizedFont(size, 700, m_look->titleFamily);
    QTextLayout layout(StringUtils::isolated(m_bean->article.name), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal glyphOffset = (lineHeight - QFontMetricsF(font).height()) / 2;
    layout.beginLayout();
    int lines = 0;
    for (; lines < 2; ++lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines * lineHeight + glyphOffset));
    }
    layout.endLayout();
    const qreal top = kTopSpacer + kHeaderHeight + (box - lines * lineHeight) / 2;
    painter.setPen(m_look->textStyle.colour);
    for (int i = 0; i < lines; ++i)
        layout.lineAt(i).draw(&painter, QPointF(kInset, top));
}

void ReaderPageItem::paintFooter(QPainter &painter)
{
    const QRectF footer(kInset, height() - kBottomSpacer - kFooterHeight, width() - 2 * kInset,
                        kFooterHeight);
    painter.setFont(sizedFont(kFooterFontSize));
    painter.setPen(withOpacity(m_look->textStyle.colour, 0.6));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     pageNumberText());
}
