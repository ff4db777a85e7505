#include "widgets/qv_screenshot.h"

#include "widgets/screenshot_controller.h"

QvScreenshot::QvScreenshot(QWidget *content, ScreenshotController *controller, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    m_content->setParent(this);
    if (controller)
        controller->bind(this);
}

QSize QvScreenshot::sizeHint() const
{
    return m_content->sizeHint();
}

bool QvScreenshot::hasHeightForWidth() const
{
    return m_content->hasHeightForWidth();
}

int QvScreenshot::heightForWidth(int width) const
{
    return m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                          : m_content->sizeHint().height();
}

void QvScreenshot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
}
