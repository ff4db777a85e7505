#include "widgets/qv_title_bar/qv_title_bar.h"

#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"

#include <QHBoxLayout>
#include <QPainter>

QvTitleBar::QvTitleBar(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setFixedHeight(kStatusBarHeight + kBandHeight);
    m_title = new QvText(m_options.title, this);
    m_title->setFontSize(17);
    m_title->setLineHeight(1.1);
    m_title->setMaxLines(2);
    m_title->setElide(true);
    m_title->setTextAlign(Qt::AlignHCenter);
    m_title->setColorRole(m_options.lightBackground ? &QvBaseTheme::text00
                                                    : &QvBaseTheme::titleBarText);
    if (m_options.showBack) {
        m_back = new QvTitleBarIconMenu(
            QString(), QStringLiteral("assets/icons/ic_common_back.png"),
            [] { NavigatorUtils::pop(); }, m_options.lightBackground, this);
    }
    m_actions = new QWidget(this);
    auto *row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget *action : std::as_const(m_options.actions))
        row->addWidget(action, 0, Qt::AlignVCenter);
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
}

QColor QvTitleBar::backgroundColor() const
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    return m_options.lightBackground ? colours.cardFF : colours.titleBarBg;
}

void QvTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int bandTop = kStatusBarHeight;
    const int titleWidth = qMax(0, width() - 2 * kTitleInset);
    const int titleHeight = qMin(m_title->heightForWidth(titleWidth), kBandHeight);
    m_title->setGeometry(kTitleInset, bandTop + (kBandHeight - titleHeight) / 2, titleWidth,
                         titleHeight);
    if (m_back) {
        const QSize s = m_back->sizeHint();
        m_back->setGeometry(6, bandTop + (kBandHeight - s.height()) / 2, s.width(), s.height());
    }
    const QSize a = m_actions->sizeHint();
    m_actions->setGeometry(width() - 6 - a.width(), bandTop + (kBandHeight - a.height()) / 2,
                           a.width(), a.height());
}

void QvTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    if (!m_options.noBorder) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QvThemeUtils::getColors(this).pageF7, 0.3));
        painter.drawLine(QPointF(0, height() - 0.15), QPointF(width(), height() - 0.15));
    }
}
