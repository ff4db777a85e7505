// Turning a reader page at 1050 x 720 (default reader settings, Noto Sans CJK, the parchment
// paper): from a mouse-move event of a drag to the end of its repaint, and one settling frame
// (a new position and its repaint). Reported per event, with the 95th percentile as a counter.
// Baseline in the same run: laying out and painting one page from scratch.
#include "bench/bench_support.h"
#include "features/reader/reader_assets.h"
#include "features/reader/reader_text_painter.h"
#include "features/reader/reader_utils.h"
#include "features/reader/widgets/reader_page_controller.h"
#include "features/reader/widgets/reader_page_item.h"
#include "features/reader/widgets/reader_page_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const QSize kWindow(1050, 720);

std::shared_ptr<ReaderPageLook> look()
{
    ReaderAssets::ensureLoaded();
    auto look = std::make_shared<ReaderPageLook>();
    look->textStyle.colour = QColor::fromRgba(0xFF302010);
    look->textStyle.fontSize = 17 * 0.95;
    look->textStyle.lineHeight = 18.0 / 25 + 1;
    look->textStyle.family = QStringLiteral("Noto Sans CJK SC");
    look->background = {
        ReaderBackground::Kind::image, {}, QStringLiteral("assets/papers/羊皮纸.png"), false};
    look->readerFontSize = 17;
    look->textAreaHeight =
        ReaderUtils::pageArea(kWindow, 0, 17, look->textStyle.lineHeight).height();
    return look;
}

QList<std::shared_ptr<const ReaderPageBean>> pages(const ReaderPageLook &look)
{
    Article article;
    article.id = QStringLiteral("a");
    article.name = QStringLiteral("第一章 归途");
    article.text = BenchSupport::prose(20'000);
    Book book;
    book.name = QStringLiteral("长夜将尽");
    QList<std::shared_ptr<const ReaderPageBean>> out;
    const QSizeF area = ReaderUtils::pageArea(kWindow, 0, 17, look.textStyle.lineHeight);
    for (ReaderPageBean &bean :
         ReaderUtils::splitReaderPageBeans(book, article, look.textStyle, area, 17 * 5))
        out.append(std::make_shared<const ReaderPageBean>(std::move(bean)));
    return out;
}

struct Reader
{
    Reader()
        : shared(look())
        , beans(pages(*shared))
        , view(controller, [this](int index, QWidget *parent) -> QWidget * {
            return new ReaderPageItem(beans.value(index), shared, parent);
        })
    {
        view.resize(kWindow);
        view.setPageCount(int(beans.size()));
        view.show();
        QApplication::processEvents();
        view.repaint();
    }

    void mouse(QEvent::Type type, qreal x)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, 360), view.mapToGlobal(QPointF(x, 360)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    std::shared_ptr<ReaderPageLook> shared;
    QList<std::shared_ptr<const ReaderPageBean>> beans;
    ReaderPageController controller;
    ReaderPageView view;
};

void reportPercentile(benchmark::State &state, std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.95))];
        state.counters["max_ms"] = ms.back();
    }
}

void BM_DragMoveToRepaint(benchmark::State &state)
{
    Reader reader;
    reader.controller.jumpToPage(2);
    reader.mouse(QEvent::MouseButtonPress, 900);
    std::vector<double> ms;
    qreal x = 900;
    qreal step = -7;
    for (auto _ : state) {
        x += step;
        if (x < 100 || x > 1000)
            step = -step;
        QElapsedTimer timer;
        timer.start();
        reader.mouse(QEvent::MouseMove, x);
        reader.view.repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    reader.mouse(QEvent::MouseButtonRelease, x);
    reportPercentile(state, ms);
}

void BM_SettlingFrame(benchmark::State &state)
{
    Reader reader;
    std::vector<double> ms;
    qreal page = 2;
    for (auto _ : state) {
        page += 0.013;
        if (page > 3.9)
            page = 2;
        QElapsedTimer timer;
        timer.start();
        reader.controller.setPage(page);
        reader.view.repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    reportPercentile(state, ms);
}

void BM_BaselineLayoutAndPaintOnePage(benchmark::State &state)
{
    const std::shared_ptr<ReaderPageLook> shared = look();
    const auto beans = pages(*shared);
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ReaderPageItem item(beans.value(1), shared);
        item.resize(kWindow);
        QPainter painter(&image);
        item.render(painter);
    }
}

} // namespace

BENCHMARK(BM_DragMoveToRepaint)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SettlingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_BaselineLayoutAndPaintOnePage)->Unit(benchmark::kMillisecond);
