#include "features/home/covers/cover_painter.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_paint.h"

#include <QPainter>
#include <QPainterPath>

using NumUnitExtension::autoSize;

void CoverPainter::spineShadow(QPainter &painter, const QRectF &cover)
{
    const QRectF strip(cover.left(), cover.top(), 5, cover.height());
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QImage image = QvAssets::load(QStringLiteral("assets/images/img_book_cover_shadow.png"),
                                        strip.size().toSize(), dpr);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(strip.left(), strip.top(), strip.width() + 4, strip.height()), 4, 4);
    painter.save();
    painter.setClipPath(clip.intersected([&] {
        QPainterPath p;
        p.addRect(strip);
        return p;
    }()));
    painter.setOpacity(painter.opacity() * 0.5);
    painter.drawImage(strip, image);
    painter.restore();
}

void CoverPainter::hoverLines(QPainter &painter, const QRectF &cover, const QList<CountLine> &lines)
{
    QFont regular = painter.font();
    QvPaint::setPixelSizeF(regular, autoSize(12));
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const qreal lineHeight = metrics.height() + 2;
    qreal y = cover.center().y() - lineHeight * lines.size() / 2;
    painter.save();
    for (const CountLine &line : lines) {
        qreal x = cover.left() + 10;
        const qreal baseline = y + metrics.ascent() + 1;
        painter.setPen(Qt::white);
        painter.setFont(regular);
        painter.drawText(QPointF(x, baseline), line.label);
        x += QFontMetricsF(regular).horizontalAdvance(line.label);
        painter.setPen(QColor::fromRgba(kNumberColour));
        painter.setFont(bold);
        const QString number = QString::number(line.number);
        painter.drawText(QPointF(x, baseline), number);
        x += metrics.horizontalAdvance(number);
        painter.setPen(Qt::white);
        painter.setFont(regular);
        painter.drawText(QPointF(x, baseline), line.unit);
        y += lineHeight;
    }
    painter.restore();
}

QRectF CoverPainter::moreBox(const QRectF &cover, qreal boxHeight)
{
    const qreal width = boxHeight * 1.4;
    return {cover.right() - width, cover.bottom() - boxHeight, width, boxHeight};
}

void CoverPainter::moreIcon(QPainter &painter, const QRectF &box, QColor tint)
{
    if (tint.alpha() == 0)
        return;
    const qreal side = box.height() * 0.8;
    const QRectF icon(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QImage image = QvAssets::load(QStringLiteral("assets/icons/ic_common_more_horizontal.png"),
                                  icon.size().toSize(), painter.device()->devicePixelRatioF());
    {
        QPainter tintPainter(&image);
        tintPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tintPainter.fillRect(image.rect(), tint);
    }
    painter.drawImage(icon, image);
}
