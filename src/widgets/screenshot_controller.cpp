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

#include <array>
#include <cstring>

// Where the drawn rows go: told the picture's pixel size on the UI thread before the first
// band, then handed the bands top to bottom on the worker pool, one at a time.
class ScreenshotSink
{
public:
    virtual ~ScreenshotSink() = default;
    virtual void begin(int width, int height) = 0;
    // A band of the picture's width, premultiplied or straight RGBA; false when it is unusable.
    virtual bool add(const QImage &band) = 0;
};

namespace {

// Encodes the rows as they come.
class PngSink final : public ScreenshotSink
{
public:
    void begin(int width, int height) override
    {
        m_writer.emplace(width, height, ScreenshotController::kPngLevel);
    }
    bool add(const QImage &band) override { return m_writer && m_writer->writeRows(band); }
    QByteArray finish() { return m_writer ? m_writer->finish() : QByteArray(); }

private:
    std::optional<PngRowWriter> m_writer;
};

// Copies the rows, as straight RGBA, one band under the other into one image.
class ImageSink final : public ScreenshotSink
{
public:
    void begin(int width, int height) override
    {
        m_width = width;
        m_height = height;
    }
    bool add(const QImage &band) override
    {
        if (band.width() != m_width || m_rows + band.height() > m_height)
            return false;
        if (m_out.isNull()) {
            // Made on the first band, so the big allocation happens on the worker pool.
            m_out = QImage(m_width, m_height, QImage::Format_RGBA8888);
            if (m_out.isNull())
                return false;
        }
        const QImage rgba = band.convertToFormat(QImage::Format_RGBA8888);
        const size_t rowBytes = size_t(m_width) * 4;
        for (int row = 0; row < rgba.height(); ++row)
            std::memcpy(m_out.scanLine(m_rows + row), rgba.constScanLine(row), rowBytes);
        m_rows += rgba.height();
        return true;
    }
    QImage take() { return m_rows == m_height ? std::move(m_out) : QImage(); }

private:
    QImage m_out;
    int m_width = 0;
    int m_height = 0;
    int m_rows = 0;
};

} // namespace

QCoro::Task<bool> ScreenshotController::drawInto(std::shared_ptr<ScreenshotSink> sink)
{
    QPointer<QvScreenshot> target = m_target;
    QPointer<ScreenshotController> self(this);
    if (!target || !target->isVisible())
        co_return false;
    const QWindow *view = target->window() ? target->window()->windowHandle() : nullptr;
    const double ratio = m_ratio ? *m_ratio : view ? view->devicePixelRatio() : 1.0;
    QTimer settle;
    settle.setSingleShot(true);
    settle.start(kSettleMs);
    co_await qCoro(settle).waitForTimeout();
    if (!self || !target || !target->isVisible())
        co_return false;

    const QSize size = target->size();
    const std::optional<ScreenshotPlan> plan =
        ScreenshotPlan::make(size.width(), size.height(), ratio);
    if (!plan)
        co_return false;
    qDebug().noquote() << ScreenshotPlan::diagnosticLine(size.width(), size.height(), *plan);
    const int pixelWidth = plan->pixelWidth(size.width());
    sink->begin(pixelWidth, plan->pixelHeight());

    // Two buffers: the worker takes in one band while the next is drawn into the other. Each
    // travels to the worker and back by move, so drawing never has to copy or fault in fresh
    // memory for its pixels.
    using Handed = std::pair<bool, QImage>;
    std::array<QImage, 2> buffers;
    int next = 0;
    std::optional<QCoro::Task<Handed>> pending;
    bool whole = true;
    for (int slice = 0; slice < plan->count && whole; ++slice) {
        // A slice that would pass the limit is unusable.
        const int slicePixels = plan->slicePixelHeight(slice);
        if (slicePixels > ScreenshotPlan::kSliceLimit || slicePixels <= 0) {
            whole = false;
            break;
        }
        for (const ScreenshotBand &band : plan->bands(slice)) {
            if (!self || !target || !target->isVisible() || target->size() != size) {
                whole = false;
                break;
            }
            QImage &buffer = buffers[next];
            if (buffer.width() != pixelWidth || buffer.height() != band.pixelHeight) {
                buffer = QImage(pixelWidth, band.pixelHeight, QImage::Format_RGBA8888_Premultiplied);
                if (buffer.isNull()) {
                    whole = false;
                    break;
                }
                buffer.setDevicePixelRatio(plan->ratio);
            }
            buffer.fill(Qt::transparent);
            {
                QPainter painter(&buffer);
                target->render(&painter, QPoint(),
                               QRegion(0, band.top, size.width(), band.logicalHeight),
                               QWidget::DrawChildren);
            }
            if (buffer.width() != pixelWidth || buffer.height() != band.pixelHeight) {
                whole = false;
                break;
            }
            if (pending) {
                QCoro::Task<Handed> previous = std::move(*pending);
                pending.reset();
                Handed back = co_await std::move(previous);
                buffers[1 - next] = std::move(back.second);
                if (!back.first) {
                    whole = false;
                    break;
                }
            }
            auto take = [sink, drawn = std::move(buffer)]() mutable {
                const bool used = sink->add(drawn);
                return Handed(used, std::move(drawn));
            };
            pending.emplace(WorkerMangerUtils::execute(std::move(take)));
            next = 1 - next;
            // Back to the event loop between bands, also when the worker keeps up.
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(0);
            co_await qCoro(pause).waitForTimeout();
        }
    }
    if (pending) {
        QCoro::Task<Handed> last = std::move(*pending);
        pending.reset();
        const Handed back = co_await std::move(last);
        whole = whole && back.first;
    }
    co_return whole;
}

QImage ScreenshotController::stitch(const QList<QImage> &slices, int width)
{
    int height = 0;
    for (const QImage &slice : slices) {
        if (slice.width() != width)
            return {};
        height += slice.height();
    }
    ImageSink sink;
    sink.begin(width, height);
    for (const QImage &slice : slices) {
        if (!sink.add(slice))
            return {};
    }
    return sink.take();
}

QCoro::Task<std::optional<QByteArray>> ScreenshotController::capture()
{
    auto sink = std::make_shared<PngSink>();
    QCoro::Task<bool> drawing = drawInto(sink);
    if (!co_await std::move(drawing))
        co_return std::nullopt;
    QCoro::Task<QByteArray> ending = WorkerMangerUtils::execute([sink] { return sink->finish(); });
    const QByteArray png = co_await std::move(ending);
    if (png.isEmpty())
        co_return std::nullopt;
    co_return png;
}

QCoro::Task<QImage> ScreenshotController::captureImage()
{
    auto sink = std::make_shared<ImageSink>();
    QCoro::Task<bool> drawing = drawInto(sink);
    if (!co_await std::move(drawing))
        co_return QImage();
    co_return sink->take();
}
