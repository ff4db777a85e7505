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
#include <algorithm>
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

    // One buffer as tall as the tallest slice, reused for every slice: each band is drawn into
    // the slice's own rows with the transform of the whole slice, so the rounding of every
    // glyph and edge is the one the slice drawn at once would give, whatever the ratio. The
    // pool reads a band's rows in place while the next band is drawn below them; the pages are
    // touched band by band, never all at once on the UI thread.
    int tallest = 0;
    for (int slice = 0; slice < plan->count; ++slice)
        tallest = std::max(tallest, plan->slicePixelHeight(slice));
    if (tallest > ScreenshotPlan::kSliceLimit || tallest <= 0)
        co_return false;
    auto canvas =
        std::make_shared<QImage>(pixelWidth, tallest, QImage::Format_RGBA8888_Premultiplied);
    if (canvas->isNull())
        co_return false;
    canvas->setDevicePixelRatio(plan->ratio);
    const qsizetype rowBytes = canvas->bytesPerLine();

    struct Pending
    {
        QCoro::Task<bool> task;
        int firstRow = 0;
        int endRow = 0;
    };
    std::optional<Pending> pending;
    bool whole = true;
    auto settlePending = [&]() -> QCoro::Task<bool> {
        if (!pending)
            co_return true;
        QCoro::Task<bool> previous = std::move(pending->task);
        pending.reset();
        co_return co_await std::move(previous);
    };
    for (int slice = 0; slice < plan->count && whole; ++slice) {
        const int sliceTop = slice * plan->sliceHeight;
        for (const ScreenshotBand &band : plan->bands(slice)) {
            if (!self || !target || !target->isVisible() || target->size() != size) {
                whole = false;
                break;
            }
            const int firstRow = band.pixelTop;
            const int endRow = band.pixelTop + band.pixelHeight;
            // The rows still being read are never drawn over (a slice of a single band).
            if (pending && firstRow < pending->endRow && pending->firstRow < endRow &&
                !co_await settlePending()) {
                whole = false;
                break;
            }
            if (!self || !target || target->size() != size) {
                whole = false;
                break;
            }
            std::memset(canvas->scanLine(firstRow), 0, size_t(rowBytes) * band.pixelHeight);
            {
                QPainter painter(canvas.get());
                target->render(&painter, QPoint(0, band.top - sliceTop),
                               QRegion(0, band.top, size.width(), band.logicalHeight),
                               QWidget::DrawChildren);
            }
            if (pending && !co_await settlePending()) {
                whole = false;
                break;
            }
            // The pool reads the rows through a view of its own and never touches the image
            // itself, which the UI thread paints on; it holds the canvas only to keep it alive.
            const uchar *rows = std::as_const(*canvas).constScanLine(firstRow);
            auto take = [sink, canvas, rows, width = pixelWidth, height = band.pixelHeight,
                         rowBytes] {
                const QImage view(rows, width, height, rowBytes,
                                  QImage::Format_RGBA8888_Premultiplied);
                return sink->add(view);
            };
            pending.emplace(Pending{WorkerMangerUtils::execute(std::move(take)), firstRow, endRow});
            // Back to the event loop between bands, also when the worker keeps up.
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(0);
            co_await qCoro(pause).waitForTimeout();
        }
    }
    if (pending && !co_await settlePending())
        whole = false;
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
