#include "widgets/qv_dialog/qv_blur_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
void boxBlurPass(QImage &image, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    QList<quint32> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb * {
            return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(l)) + i
                              : reinterpret_cast<QRgb *>(image.scanLine(i)) + l;
        };
        for (int i = 0; i < length; ++i)
            line[i] = *at(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](QRgb c, int sign) {
            sum[0] += sign * qAlpha(c);
            sum[1] += sign * qRed(c);
            sum[2] += sign * qGreen(c);
            sum[3] += sign * qBlue(c);
        };
        for (int i = -radius; i <= radius; ++i)
            add(line[qBound(0, i, length - 1)], 1);
        const int n = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            *at(i) = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
            add(line[qBound(0, i - radius, length - 1)], -1);
            add(line[qBound(0, i + radius + 1, length - 1)], 1);
        }
    }
}
} // namespace

QImage QvBlurDialog::blurred(const QImage &source, qreal sigma)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0)
        return image;
    // Three box passes of this radius come close to a Gaussian of sigma.
    const int radius = qMax(1, qRound(std::sqrt(12 * sigma * sigma / 3 + 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, radius, true);
        boxBlurPass(image, radius, false);
    }
    return image;
}

QvBlurDialog::QvBlurDialog(QWidget *page, QPixmap background)
    : m_page(page)
    , m_background(std::move(background))
{
    setObjectName(QStringLiteral("QvBlurDialog"));
    setAttribute(Qt::WA_NoSystemBackground);
    if (page) {
        page->setParent(this);
        page->show();
    }
}

Route *QvBlurDialog::pushCupertinoModalPopup(QWidget *context, Builder builder, qreal blurSigma)
{
    Navigator *navigator = AppNavigation::navigator();
    if (!navigator || !builder)
        return nullptr;
    QPixmap background;
    if (blurSigma > 0 && !navigator->size().isEmpty()) {
        // A quarter-size picture of what lies behind, blurred once.
        const qreal scale = 0.25;
        QImage small((QSizeF(navigator->size()) * scale).toSize().expandedTo(QSize(1, 1)),
                     QImage::Format_ARGB32_Premultiplied);
        small.fill(Qt::transparent);
        {
            QPainter painter(&small);
            painter.scale(scale, scale);
            navigator->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        background = QPixmap::fromImage(blurred(small, blurSigma * scale));
    }
    auto *popup = new QvBlurDialog(builder(context), background);
    RouteOptions options;
    options.name = QStringLiteral("QvBlurDialog");
    options.kind = RouteKind::Modal;
    options.barrierColor = Qt::transparent; // drawn by the popup itself, with its fade
    options.dismissible = true;
    options.placement = ModalPlacement::Fill;
    Route *route = navigator->push(popup, options);
    if (DialogUtils::transitionsEnabled())
        popup->fadeIn();
    return route;
}

QCoro::Task<RouteResult> QvBlurDialog::showCupertinoModalPopup(QWidget *context, Builder builder,
                                                               qreal blurSigma)
{
    QPointer<Route> route = pushCupertinoModalPopup(context, std::move(builder), blurSigma);
    if (!route)
        co_return std::nullopt;
    co_return co_await route->result();
}

void QvBlurDialog::fadeIn()
{
    m_opacity = 0;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kFadeMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QvBlurDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    if (!m_background.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_background);
    }
    painter.fillRect(rect(), QColor::fromRgba(kBarrier));
}

void QvBlurDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(rect());
}

void QvBlurDialog::mousePressEvent(QMouseEvent *event)
{
    // Reached only where the popup's own controls did not take the press: the barrier.
    event->accept();
    Route *route = AppNavigation::routeOf(this);
    if (route && route->isCurrent())
        route->navigator()->maybePop(route);
}
