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
#include <array>
#include <cstdint>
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

// The rows of one band with two spare rows above and below, painted through an image whose row
// 0 lies where the slice's top would be. So the band is drawn in the slice's own device
// coordinates without the memory of the whole slice. The painter clips every stroke to the
// rows the band's edges touch: the band's rows, and at most one row more on either side when
// an edge comes out a hair past a whole row; that row lands in the inner spare row and is
// dropped. The outer spare rows stay blank while the clip holds. The rows above the storage
// have no memory behind them, so the capture checks the spare rows after every band rather
// than trust the clip blindly.
class BandCanvas
{
public:
    static constexpr int kSpareRows = 2;

    BandCanvas(int width, int rows)
        : m_storage(width, rows + 2 * kSpareRows, QImage::Format_RGBA8888_Premultiplied)
    {}
    bool isValid() const { return !m_storage.isNull(); }

    // Blanks the band's rows and the spare rows around them and gives the image to paint the
    // band on: pixelTop + rows + kSpareRows rows high, the band at rows pixelTop onwards.
    QImage deviceFor(int pixelTop, int rows, double ratio)
    {
        std::memset(m_storage.bits(), 0,
                    size_t(m_storage.bytesPerLine()) * (rows + 2 * kSpareRows));
        const qsizetype rowBytes = m_storage.bytesPerLine();
        // The origin lies before the storage; only its address is formed, as an integer.
        const auto origin = reinterpret_cast<uintptr_t>(m_storage.bits()) +
                            uintptr_t(kSpareRows * rowBytes) - uintptr_t(pixelTop) * rowBytes;
        QImage device(reinterpret_cast<uchar *>(origin), m_storage.width(),
                      pixelTop + rows + kSpareRows, rowBytes, m_storage.format());
        device.setDevicePixelRatio(ratio);
        return device;
    }
    // True when nothing was drawn beyond the row next to the band on either side.
    bool stayedInside(int rows) const
    {
        const size_t row = size_t(m_storage.bytesPerLine());
        return blank(m_storage.constScanLine(0), row) &&
               blank(m_storage.constScanLine(2 * kSpareRows + rows - 1), row);
    }
    // The band's rows, read in place (the pool reads them while the other canvas is painted).
    QImage rows(int rows) const
    {
        return QImage(m_storage.constScanLine(kSpareRows), m_storage.width(), rows,
                      m_storage.bytesPerLine(), m_storage.format());
    }

private:
    static bool blank(const uchar *bytes, size_t size)
    {
        return std::all_of(bytes, bytes + size, [](uchar b) { return b == 0; });
    }

    QImage m_storage;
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

    // Every band is drawn with the transform of its whole slice, so the rounding of each glyph
    // and edge is the one the slice drawn at once gives, whatever the ratio; only the band's
    // clip differs. Two band buffers take turns: the pool reads one while the next band is
    // drawn into the other, and neither is ever fresh memory after the first band.
    int tallestBand = 0;
    for (int slice = 0; slice < plan->count; ++slice) {
        const int slicePixels = plan->slicePixelHeight(slice);
        // A slice that would pass the limit is unusable.
        if (slicePixels > ScreenshotPlan::kSliceLimit || slicePixels <= 0)
            co_return false;
        for (const ScreenshotBand &band : plan->bands(slice))
            tallestBand = std::max(tallestBand, band.pixelHeight);
    }
    std::array<std::shared_ptr<BandCanvas>, 2> canvases;
    for (auto &canvas : canvases) {
        canvas = std::make_shared<BandCanvas>(pixelWidth, tallestBand);
        if (!canvas->isValid())
            co_return false;
    }

    std::optional<QCoro::Task<bool>> pending;
    int next = 0;
    bool whole = true;
    for (int slice = 0; slice < plan->count && whole; ++slice) {
        const int sliceTop = slice * plan->sliceHeight;
        for (const ScreenshotBand &band : plan->bands(slice)) {
            if (!self || !target || !target->isVisible() || target->size() != size) {
                whole = false;
                break;
            }
            const std::shared_ptr<BandCanvas> &canvas = canvases[next];
            {
                QImage device = canvas->deviceFor(band.pixelTop, band.pixelHeight, plan->ratio);
                QPainter painter(&device);
                target->render(&painter, QPoint(0, band.top - sliceTop),
                               QRegion(0, band.top, size.width(), band.logicalHeight),
                               QWidget::DrawChildren);
            }
            if (!canvas->stayedInside(band.pixelHeight)) {
                qWarning() << "screenshot: a band was drawn outside its rows";
                whole = false;
                break;
            }
            if (pending) {
                QCoro::Task<bool> previous = std::move(*pending);
                pending.reset();
                if (!co_await std::move(previous)) {
                    whole = false;
                    break;
                }
            }
            auto take = [sink, canvas, rows = band.pixelHeight] {
                return sink->add(canvas->rows(rows));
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
        QCoro::Task<bool> last = std::move(*pending);
        pending.reset();
        whole = co_await std::move(last) && whole;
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
