#include "features/search/search_key_text.h"

#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

SearchKeyText::SearchKeyText(const QString &text, const QString &key, qreal fontSize, bool bold,
                             QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_pieces(SpanUtils::redKey(key, text))
    , m_fontSize(fontSize)
    , m_bold(bold)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont SearchKeyText::textFont() const
{
    QFont font = QWidget::font();
    QvPaint::setPixelSizeF(font, m_fontSize * QvThemeSettings::textScale());
    font.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    return font;
}

QSize SearchKeyText::sizeHint() const
{
    const QFontMetricsF metrics(textFont());
    return {int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height()))};
}

QSize SearchKeyText::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void SearchKeyText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = textFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QColor plain = QvThemeUtils::getColors(this).*m_role;
    const QColor red = QColor::fromRgba(SpanUtils::keyColor);
    const qreal width = this->width();
    const QString ellipsis = QStringLiteral("…");
    const qreal ellipsisWidth = metrics.horizontalAdvance(ellipsis);
    const bool fits = metrics.horizontalAdvance(m_text) <= width;
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    qreal x = 0;
    for (const SpanPiece &piece : m_pieces) {
        if (piece.text.isEmpty())
            continue;
        painter.setPen(piece.isKey ? red : plain);
        QString run = piece.text;
        // Line breaks of a snippet or a name would end the one line: drawn as blanks.
        run.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const qreal runWidth = metrics.horizontalAdvance(run);
        if (fits || x + runWidth <= width - ellipsisWidth) {
            painter.drawText(QPointF(x, baseline), run);
            x += runWidth;
            continue;
        }
        // The run that no longer fits ends in the ellipsis, in its own colour.
        QString shown = metrics.elidedText(run, Qt::ElideRight, width - x);
        if (shown == run) // it fits, but what follows does not
            shown = metrics.elidedText(run, Qt::ElideRight, width - x - ellipsisWidth);
        if (shown == run)
            shown += ellipsis;
        painter.drawText(QPointF(x, baseline), shown);
        break;
    }
}
