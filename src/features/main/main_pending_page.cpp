#include "features/main/main_pending_page.h"

#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QVBoxLayout>

MainPendingPage::MainPendingPage(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(title);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QvText(title);
    text->setColorRole(&QvBaseTheme::text99);
    text->setFontSize(16);
    layout->addStretch();
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void MainPendingPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).pageF7);
}
