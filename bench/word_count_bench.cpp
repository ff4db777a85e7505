// Counting the words of a long chapter (1,000,000 UTF-16 code units of Chinese prose in
// paragraphs of about 300 characters, with punctuation and some Latin text and digits), by the
// synchronous counter that every save runs. Baselines in the same run: a loop that only sums
// the code units (the floor for one pass over the text), and the counting rules applied with
// one regular-expression test per code unit.
#include "bench/bench_support.h"
#include "core/utils/string_utils.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace {

qsizetype chapterUnits()
{
    return BenchSupport::smoke() ? 10'000 : 1'000'000;
}

const QString &chapter()
{
    static const QString text = [] {
        const QString sentences[] = {
            QStringLiteral("夜色渐深，山间的雾气慢慢漫上石阶，他提着灯笼一步一步往上走。"),
            QStringLiteral("“你来了？”她没有回头，只把手里的信折好，放进袖中。"),
            QStringLiteral("手机屏幕亮了一下，是一条来自 Alice 的消息：OK，明早 9 点见。"),
            QStringLiteral("那年是 2024 年，城里新开了一家叫 Blue Moon 的咖啡馆；门口总排着队！"),
            QStringLiteral("风从窗缝里钻进来，吹得烛火一晃，墙上的影子也跟着摇了摇。"),
            QStringLiteral("他低声念着第 3 页上的那句话——to be or not to be——然后笑了。"),
            QStringLiteral("远处传来钟声，一下，两下，三下……整座城都安静了。"),
        };
        QRandomGenerator random(7);
        QString built;
        built.reserve(chapterUnits() + 400);
        while (built.size() < chapterUnits()) {
            QString paragraph = QStringLiteral("\u3000\u3000");
            while (paragraph.size() < 300)
                paragraph += sentences[random.bounded(int(std::size(sentences)))];
            built += paragraph;
            built += u'\n';
        }
        built.truncate(chapterUnits());
        return built;
    }();
    return text;
}

void BM_CountWords(benchmark::State &state)
{
    const QString &text = chapter();
    for (auto _ : state) {
        WordsBean bean = StringUtils::_countWords(text);
        benchmark::DoNotOptimize(bean);
    }
    state.SetItemsProcessed(state.iterations() * text.size());
    const WordsBean bean = StringUtils::_countWords(text);
    state.counters["words"] = double(bean.words);
    state.counters["symbols"] = double(bean.symbols);
}

void BM_BaselineSumUnits(benchmark::State &state)
{
    const QString &text = chapter();
    for (auto _ : state) {
        quint64 sum = 0;
        for (const QChar c : text) {
            sum += c.unicode();
            benchmark::DoNotOptimize(sum);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

// The rules as written: every code unit tested against the expressions, at most four tests.
void BM_BaselineExpressionPerUnit(benchmark::State &state)
{
    const QString &text = chapter();
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fa5}\\x{3400}-\\x{4dbf}]"));
    const QRegularExpression letter(QStringLiteral("[a-zA-Z]"));
    const QRegularExpression digit(QStringLiteral("[0-9]"));
    const auto isAlnum = [&](QChar c) {
        const QString unit(c);
        return letter.match(unit).hasMatch() || digit.match(unit).hasMatch();
    };
    for (auto _ : state) {
        WordsBean bean;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (chinese.match(QString(c)).hasMatch())
                ++bean.words;
            else if (isAlnum(c)) {
                if (i == text.size() - 1 || !isAlnum(text.at(i + 1)))
                    ++bean.words;
            } else if (c == u'\r' || c == u'\n')
                ++bean.newlines;
            else if (c == u'\u3000' || c == u' ')
                ++bean.spaces;
            else
                ++bean.symbols;
        }
        benchmark::DoNotOptimize(bean);
        if (!(bean == StringUtils::_countWords(text)))
            state.SkipWithError("the two counters disagree");
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSumUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineExpressionPerUnit)->Unit(benchmark::kMillisecond);
