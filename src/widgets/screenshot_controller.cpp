#include "widgets/screenshot_controller.h"

#include "core/utils/png_utils.h"
#include "core/utils/screenshot_plan.h"
#include "core/utils/worker_manger_utils.h"
#include "widgets/qv_screenshot.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>

QCoro::Task<std::optional<QList<QImage>>> ScreenshotController::renderSlices()
{
    QPointer<QvScreenshot> target = m_target;
    QPointer<ScreenshotController> self(this);
    if (!target || !target->isVisible())
        co_return std::nullopt;
    const QWindow *view = target->window() ? target->window()->windowHandle() : nullptr;
    const double ratio = view ? view->devicePixelRatio() : 1.0;
    QTimer settle;
    settle.setSingleShot(true);
    settle.start(kSettleMs);
    co_await qCoro(settle).waitForTimeout();
    if (!self || !target || !target->isVisible())
        co_return std::nullopt;

    const double w = target->width();
    const double h = target->height();
    const std::optional<ScreenshotPlan> plan = ScreenshotPlan::make(w, h, ratio);
    if (!plan)
        co_return std::nullopt;
    qDebug().noquote() << ScreenshotPlan::diagnosticLine(w, h, *plan);

    const int pixelWidth = int(std::ceil(w * plan->ratio));
    QList<QImage> slices;
    for (int i = 0; i < plan->count; ++i) {
        const int top = i * plan->sliceHeight;
        const int logical = i + 1 < plan->count ? plan->sliceHeight : plan->lastSliceHeight;
        const int pixelHeight = int(std::ceil(logical * plan->ratio));
        // A slice that would pass the limit or come out of another size is unusable.
        if (pixelHeight > ScreenshotPlan::kSliceLimit || pixelHeight <= 0)
            co_return std::nullopt;
        QImage slice(pixelWidth, pixelHeight, QImage::Format_RGBA8888_Premultiplied);
        if (slice.isNull())
            co_return std::nullopt;
        slice.setDevicePixelRatio(plan->ratio);
        slice.fill(Qt::transparent);
        {
            QPainter painter(&slice);
            target->render(&painter, QPoint(), QRegion(0, top, int(w), logical),
                           QWidget::DrawChildren);
        }
        if (slice.width() != pixelWidth || slice.height() != pixelHeight)
            co_return std::nullopt;
        slices.append(std::move(slice));
    }
    co_return slices;
}

QImage ScreenshotController::stitch(const QList<QImage> &slices, int width)
{
    int height = 0;
    for (const QImage &slice : slices) {
        if (slice.width() != width)
            return {};
        height += slice.height();
    }
    QImage out(width, height, QImage::Format_RGBA8888);
    if (out.isNull())
        return {};
    int y = 0;
    for (const QImage &slice : slices) {
        const QImage rgba = slice.convertToFormat(QImage::Format_RGBA8888);
        const qsizetype rowBytes = qsizetype(width) * 4;
        for (int row = 0; row < rgba.height(); ++row)
            memcpy(out.scanLine(y + row), rgba.constScanLine(row), size_t(rowBytes));
        y += rgba.height();
    }
    return out;
}

QCoro::Task<std::optional<QByteArray>> ScreenshotController::capture()
{
    std::optional<QList<QImage>> slices = co_await renderSlices();
    if (!slices || slices->isEmpty())
        co_return std::nullopt;
    auto encode = [slices = std::move(*slices)] {
        return PngUtils::encodeRgbaSub(stitch(slices, slices.first().width()), kPngLevel);
    };
    QCoro::Task<QByteArray> encoding = WorkerMangerUtils::execute(std::move(encode));
    const QByteArray png = co_await std::move(encoding);
    if (png.isEmpty())
        co_return std::nullopt;
    co_return png;
}

QCoro::Task<QImage> ScreenshotController::captureImage()
{
    std::optional<QList<QImage>> slices = co_await renderSlices();
    if (!slices || slices->isEmpty())
        co_return QImage();
    auto join = [slices = std::move(*slices)] { return stitch(slices, slices.first().width()); };
    QCoro::Task<QImage> joining = WorkerMangerUtils::execute(std::move(join));
    co_return co_await std::move(joining);
}
