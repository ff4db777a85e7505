// The editor background over a 1920 x 1080 picture: the composition the composing thread does
// per effect, the UI thread's repaint from the cached picture and, as the baseline, a plain
// stretched drawImage of the picture (what a view without a cache would do on every paint).
#include "features/editor/modules/bg/editor_bg_composer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
const QSize screen(1920, 1080);

QImage picture()
{
    static const QImage image =
        EditorBgComposer::decode(QStringLiteral("assets/papers/远山_landscape.png"));
    return image;
}

void BM_BaselineStretchedDrawImage(benchmark::State &state)
{
    QImage target(screen, QImage::Format_ARGB32_Premultiplied);
    const QImage source = picture();
    for (auto _ : state) {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target.rect(), source);
    }
}
BENCHMARK(BM_BaselineStretchedDrawImage)->Unit(benchmark::kMillisecond);

void BM_RepaintFromCache(benchmark::State &state)
{
    QImage target(screen, QImage::Format_ARGB32_Premultiplied);
    const QImage cached = EditorBgComposer::compose(picture(), {}, EditorBgEffect::dark, screen);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, cached);
    }
}
BENCHMARK(BM_RepaintFromCache)->Unit(benchmark::kMillisecond);

void BM_RepaintWhileResizing(benchmark::State &state)
{
    // Between resize events the last picture is drawn stretched without smoothing.
    QImage target(QSize(1900, 1060), QImage::Format_ARGB32_Premultiplied);
    const QImage cached = EditorBgComposer::compose(picture(), {}, EditorBgEffect::dark, screen);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(target.rect(), cached);
    }
}
BENCHMARK(BM_RepaintWhileResizing)->Unit(benchmark::kMillisecond);

void composeWith(benchmark::State &state, EditorBgEffect effect)
{
    const QImage overlay = EditorBgComposer::decode(EditorBgEffects::overlayAsset(effect, true));
    for (auto _ : state)
        benchmark::DoNotOptimize(EditorBgComposer::compose(picture(), overlay, effect, screen));
}

void BM_ComposeGlassDark(benchmark::State &state)
{
    composeWith(state, EditorBgEffect::glassDark);
}
BENCHMARK(BM_ComposeGlassDark)->Unit(benchmark::kMillisecond);

void BM_ComposePaperVein(benchmark::State &state)
{
    composeWith(state, EditorBgEffect::paperVein);
}
BENCHMARK(BM_ComposePaperVein)->Unit(benchmark::kMillisecond);
} // namespace
