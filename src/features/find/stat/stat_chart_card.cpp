#include "features/find/stat/stat_chart_card.h"

#include "features/find/stat/stat_texts.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

StatChartCard::StatChartCard(const QString &title, QWidget *chart, std::function<void()> onLink,
                             QWidget *parent)
    : QWidget(parent)
    , m_chart(chart)
    , m_title(StatTexts::chartTitle(title))
    , m_link(new QvText)
{
    m_chart->setParent(this);
    m_title->setParent(this);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_link->setParent(this);
    m_link->setFontSize(StatTexts::kLinkSize);
    m_link->setColor(QColor::fromRgba(StatTexts::kLinkColor));
    m_link->setBoxPadding(QMarginsF(10, 10, 10, 10));
    m_link->setOnTap(std::move(onLink));
    m_title->raise();
    m_link->raise();
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
}

void StatChartCard::setLinkText(const QString &text)
{
    m_link->setText(text);
    relayout();
}

QSize StatChartCard::sizeHint() const
{
    return QSize(400, m_chart->sizeHint().height());
}

void StatChartCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QvPaint::box(painter, QRectF(rect()), QvThemeUtils::getColors(this).cardFF, kRadius);
}

void StatChartCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StatChartCard::relayout()
{
    const int padding = static_cast<int>(kPadding);
    m_chart->setGeometry(padding, 0, std::max(0, width() - 2 * padding), height());
    const QSize title = m_title->sizeHint();
    m_title->setGeometry(padding, 0, title.width(), title.height());
    const QSize link = m_link->sizeHint();
    m_link->setGeometry(width() - padding - link.width(), 0, link.width(), link.height());
}
