// Cutting a chapter into reader pages at 1050 x 720 with the default reader settings (17 x 0.95
// px, row spacing 18) in Noto Sans CJK: a 1,000,000-character chapter of ~300-character
// paragraphs (Chinese with some Latin words and digits) and a 10,000-character one.
// Baselines in the same run: one text layout pass over the whole chapter at the page width,
// and the literal bisection that lays out every candidate afresh (whose pages the cut must
// equal; the run fails when they differ).
#include "bench/bench_support.h"
#include "features/reader/reader_text_painter.h"
#include "features/reader/reader_utils.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <limits>

namespace {

ReaderTextStyle readerStyle()
{
    ReaderTextStyle style;
    style.colour = QColor(0xFF302010);
    style.fontSize = 17 * 0.95;
    style.lineHeight = 18.0 / 25 + 1;
    style.family = QStringLiteral("Noto Sans CJK SC");
    return style;
}

QSizeF area()
{
    return ReaderUtils::pageArea(QSizeF(1050, 720), 0, 17, 18.0 / 25 + 1);
}

qreal reserve()
{
    return 17 * 5;
}

// Paragraphs of about 300 characters: Chinese sentences with a Latin word or a number now and
// then.
QString chapter(int length)
{
    QRandomGenerator random(7);
    const QString han =
        QStringLiteral("夜色深沉远处的山峦隐没在雾里他推开门风雪扑面而来灯火城市街道");
    const QStringList latin = {QStringLiteral("Hello"),     QStringLiteral("OK"),
                               QStringLiteral("iPhone 15"), QStringLiteral("2024"),
                               QStringLiteral("3.14"),      QStringLiteral("Quorvel")};
    QString text;
    text.reserve(length + 400);
    while (text.size() < length) {
        const int paragraph = 250 + random.bounded(100);
        const qsizetype start = text.size();
        text += QStringLiteral("\u3000\u3000");
        while (text.size() - start < paragraph) {
            const int kind = random.bounded(20);
            if (kind == 0)
                text += latin[random.bounded(int(latin.size()))];
            else if (kind < 3)
                text += kind == 1 ? QStringLiteral("，") : QStringLiteral("。");
            else
                text += han[random.bounded(int(han.size()))];
        }
        text += QLatin1Char('\n');
    }
    text.truncate(length);
    return text;
}

int bigLength()
{
    return BenchSupport::smoke() ? 20'000 : 1'000'000;
}

const QString &bigChapter()
{
    static const QString text = chapter(bigLength());
    return text;
}

const QString &smallChapter()
{
    static const QString text = chapter(10'000);
    return text;
}

void cut(benchmark::State &state, const QString &text)
{
    qsizetype pages = 0;
    for (auto _ : state) {
        ReaderTextPainter layout(readerStyle());
        const QStringList result = ReaderUtils::splitPageTexts(text, layout, area(), reserve());
        pages = result.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}

void BM_CutMillionChapter(benchmark::State &state)
{
    cut(state, bigChapter());
}

void BM_CutTenThousandChapter(benchmark::State &state)
{
    cut(state, smallChapter());
}

void BM_BaselineOneLayoutPass(benchmark::State &state)
{
    const QString &text = bigChapter();
    for (auto _ : state) {
        ReaderTextPainter layout(readerStyle());
        qint64 lines = 0;
        for (const QStringView paragraph : QStringView(text).split(QLatin1Char('\n')))
            lines += layout.paragraphLines(paragraph, area().width(),
                                           std::numeric_limits<int>::max() - 1);
        benchmark::DoNotOptimize(lines);
    }
}

void BM_BaselineLiteralBisection(benchmark::State &state)
{
    const QString &text = bigChapter();
    for (auto _ : state) {
        ReaderTextPainter literal(readerStyle());
        const QStringList pages =
            ReaderUtils::splitPageTextsLiteral(text, literal, area(), reserve());
        state.PauseTiming();
        ReaderTextPainter fast(readerStyle());
        if (pages != ReaderUtils::splitPageTexts(text, fast, area(), reserve()))
            state.SkipWithError("the cut differs from the literal bisection");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CutMillionChapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutTenThousandChapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineOneLayoutPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineLiteralBisection)->Unit(benchmark::kMillisecond)->Iterations(1);
