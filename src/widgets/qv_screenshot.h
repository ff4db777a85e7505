#pragma once

#include <QWidget>

class ScreenshotController;

// Marks the content a ScreenshotController captures: it lays its one child over its whole area
// and is what the controller renders, in full, whatever part of it is scrolled into view.
class QvScreenshot final : public QWidget
{
    Q_OBJECT
public:
    QvScreenshot(QWidget *content, ScreenshotController *controller, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
};
