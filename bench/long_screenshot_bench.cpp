// The long screenshot of a chapter 1,000 x 30,000 logical pixels on a screen of pixel ratio 2
// (the capture lowers the ratio to 1.09 and renders two slices): the whole capture to the PNG
// bytes, with the UI thread's CPU time during it and its longest stretch (1 ms ticker).
// The same capture of the real share-as-image page with a chapter about as tall.
// Baseline: QWidget::grab of the same content saved with QImage::save as PNG.
#include "bench/bench_support.h"
#include "core/database/tb_article/article.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/image/share_image_page.h"
#include "widgets/qv_screenshot.h"
#include "widgets/screenshot_controller.h"

#include <QApplication>
#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <stdexcept>

namespace {

using BenchSupport::StretchMeter;

// The screen of the worked example; read before the application starts.
const bool kScreenOfRatio2 = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

int contentHeight()
{
    return BenchSupport::smoke() ? 3000 : 30000;
}

// A chapter's picture: a line of prose every 30 pixels, painted where it is exposed.
class ChapterPicture final : public QWidget
{
public:
    ChapterPicture()
    {
        setFixedSize(1000, contentHeight());
        m_line = BenchSupport::prose(40).remove(u'\n');
    }
    QSize sizeHint() const override { return QSize(1000, contentHeight()); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0xFFF6F1E7));
        QFont font;
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(QColor(0xFF333333));
        const int first = std::max(0, event->rect().top() / 30);
        const int last = std::min(height() / 30, event->rect().bottom() / 30 + 1);
        for (int line = first; line <= last; ++line)
            painter.drawText(QRect(40, line * 30, 920, 30), Qt::AlignVCenter, m_line);
    }

private:
    QString m_line;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void startPool()
{
    static const bool pool = [] {
        QCoro::waitFor(WorkerMangerUtils::init());
        return true;
    }();
    Q_UNUSED(pool);
}

// Captures three times: the real time per capture, the UI thread's CPU time during the
// slowest one and its longest stretch, the PNG's size.
void measureCaptures(benchmark::State &state, ScreenshotController &controller)
{
    double uiMs = 0;
    qint64 longest = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        StretchMeter meter;
        const double cpuBefore = threadCpuMs();
        const std::optional<QByteArray> png = QCoro::waitFor(controller.capture());
        uiMs = std::max(uiMs, threadCpuMs() - cpuBefore);
        longest = std::max(longest, meter.longestMs());
        if (!png)
            throw std::runtime_error("the capture gave no picture");
        bytes = png->size();
    }
    state.counters["ui_thread_cpu_ms_max"] = uiMs;
    state.counters["ui_longest_stretch_ms"] = double(longest);
    state.counters["png_mb"] = double(bytes) / 1e6;
}

void BM_LongScreenshot(benchmark::State &state)
{
    startPool();
    ScreenshotController controller;
    QScrollArea area;
    auto *shot = new QvScreenshot(new ChapterPicture, &controller);
    area.setWidget(shot);
    shot->resize(shot->sizeHint());
    area.resize(1020, 720);
    area.show();
    QApplication::processEvents();
    measureCaptures(state, controller);
}
BENCHMARK(BM_LongScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LongScreenshotSharePage(benchmark::State &state)
{
    startPool();
    static const bool settings = [] {
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        return true;
    }();
    Q_UNUSED(settings);
    Article chapter;
    chapter.name = QStringLiteral("第一章 风雪夜归人");
    chapter.text = BenchSupport::prose(BenchSupport::smoke() ? 330 : 3250);
    ShareImagePage page(std::nullopt, chapter);
    page.resize(1000, 720);
    page.show();
    QApplication::processEvents();
    QApplication::processEvents();
    state.counters["picture_height"] = double(page.picture()->height());
    measureCaptures(state, *page.controller());
}
BENCHMARK(BM_LongScreenshotSharePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BaselineGrabAndSave(benchmark::State &state)
{
    QScrollArea area;
    auto *picture = new ChapterPicture;
    area.setWidget(picture);
    area.resize(1020, 720);
    area.show();
    QApplication::processEvents();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QPixmap grabbed = picture->grab();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!grabbed.toImage().save(&buffer, "PNG"))
            throw std::runtime_error("the grab was not saved");
        bytes = png.size();
        state.counters["pixels_high"] = double(grabbed.height());
    }
    state.counters["png_mb"] = double(bytes) / 1e6;
}
BENCHMARK(BM_BaselineGrabAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
