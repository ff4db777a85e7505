#pragma once

#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

// A full-window popup over a dimmed (0x80000000), optionally blurred picture of the window. The
// blur is made once when the popup opens, from a quarter-size picture, so the open costs about
// one frame and nothing while it shows. A tap on the barrier (wherever the popup's own controls
// do not take it) closes it. It fades in and out over 200 ms, linearly.
class QvBlurDialog final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kBarrier = 0x80000000;
    static constexpr int kFadeMs = 200;

    using Builder = std::function<QWidget *(QWidget *context)>;

    // blurSigma 0 leaves the picture sharp (the barrier still dims it).
    static QCoro::Task<RouteResult> showCupertinoModalPopup(QWidget *context, Builder builder,
                                                            qreal blurSigma = 0);
    static Route *pushCupertinoModalPopup(QWidget *context, Builder builder, qreal blurSigma = 0);

    QWidget *page() const { return m_page; }
    qreal fadeOpacity() const { return m_opacity; }
    // Box blur passes approximating a Gaussian of sigma on image (in place).
    static QImage blurred(const QImage &image, qreal sigma);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QvBlurDialog(QWidget *page, QPixmap background);
    void fadeIn();

    QPointer<QWidget> m_page;
    QPixmap m_background;
    qreal m_opacity = 1;
};
