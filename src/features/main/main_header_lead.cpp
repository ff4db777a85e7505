#include "features/main/main_header_lead.h"

#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QEvent>
#include <QtMath>

MainHeaderLead::MainHeaderLead(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The logos and the title let presses through, so dragging on them moves the window.
    auto *logo = new QvSvg(QStringLiteral("assets/logos/logo_round.svg"), this);
    logo->setSvgSize(kLogoSize, kLogoSize);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo = logo;
    auto *lettering = new QvSvg(QStringLiteral("assets/logos/logo_text.svg"), this);
    lettering->setSvgSize(kLettering, kLetteringHeight);
    lettering->setColorRole(&QvBaseTheme::titleBarText);
    lettering->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lettering = lettering;

    m_title = new QvText(QString(), this);
    m_title->setColorRole(&QvBaseTheme::titleBarText);
    m_title->setFontSize(15);
    m_title->setFontWeight(QFont::Medium);
    m_title->setMaxLines(1);
    m_title->setElide(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MainHeaderLead::setTitle(const QString &title)
{
    m_title->setText(title);
    relayout();
}

QString MainHeaderLead::title() const
{
    return m_title->text();
}

void MainHeaderLead::setPills(const QList<QWidget *> &pills)
{
    qDeleteAll(m_pills);
    m_pills = pills;
    for (QWidget *pill : m_pills)
        pill->setParent(this);
    relayout();
}

QSize MainHeaderLead::sizeHint() const
{
    int width =
        kLeftPadding + kLogoSize + kLogoGap + kLettering + kTitleGap + m_title->sizeHint().width();
    for (QWidget *pill : m_pills)
        width += (pill == m_pills.first() ? kPillsGap : kPillSpacing) + pill->sizeHint().width();
    return QSize(width, kLogoSize);
}

void MainHeaderLead::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool MainHeaderLead::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void MainHeaderLead::relayout()
{
    const int h = height();
    auto centredY = [h](int itemHeight) {
        return (h - itemHeight) / 2;
    };
    // The logos are clipped by the lead's edge when even they do not fit.
    int x = kLeftPadding;
    m_logo->setGeometry(x, centredY(kLogoSize), kLogoSize, kLogoSize);
    x += kLogoSize + kLogoGap;
    m_lettering->setGeometry(x, centredY(kLetteringHeight), kLettering, kLetteringHeight);
    x += kLettering + kTitleGap;

    const QSize title = m_title->sizeHint();
    const int titleWidth = qBound(0, width() - x, title.width());
    m_title->setGeometry(x, centredY(title.height()), titleWidth, title.height());
    m_title->setVisible(titleWidth > 0);
    x += titleWidth;

    bool fits = titleWidth == title.width();
    for (QWidget *pill : m_pills) {
        const QSize size = pill->sizeHint();
        x += pill == m_pills.first() ? kPillsGap : kPillSpacing;
        fits = fits && x + size.width() <= width();
        pill->setGeometry(x, centredY(size.height()), size.width(), size.height());
        pill->setVisible(fits);
        x += size.width();
    }
}
