// Typing into a long multi-line field: the time from a key event to the end of the repaint,
// for QvTextField and, as the baseline, a plain QTextEdit holding the same text.
#include "bench/bench_support.h"
#include "core/document/qv_text_editing_controller.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
// Repaint::Damage: the event loop repaints what the edit damaged, as it does on screen.
// Repaint::Full: the whole viewport is repainted, a stricter bound.
enum class Repaint { Damage = 0, Full = 1 };

void typeOnce(QWidget *target, QWidget *paintTarget, Repaint repaint)
{
    BenchSupport::typeKey(target, QStringLiteral("字"));
    if (repaint == Repaint::Full)
        paintTarget->repaint();
    else
        QApplication::processEvents();
}

void report(benchmark::State &state, std::vector<double> &samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.empty())
        return;
    auto at = [&samples](double q) {
        return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = samples.back();
}

// Counts the paint events a viewport receives, to show that each keystroke was repainted.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

template <typename Setup> void runTyping(benchmark::State &state, Setup setup)
{
    const int characters = BenchSupport::smoke() ? 20'000 : 1'000'000;
    const QString text = BenchSupport::chapterProse(characters);
    QWidget *target = nullptr;
    QWidget *paintTarget = nullptr;
    auto owner = setup(text, &target, &paintTarget);
    const auto repaint = Repaint(state.range(0));
    state.SetLabel(repaint == Repaint::Full ? "full viewport repaint" : "damaged region repaint");
    PaintCounter counter;
    paintTarget->installEventFilter(&counter);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        typeOnce(target, paintTarget, repaint);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    paintTarget->removeEventFilter(&counter);
    state.counters["paints_per_key"] =
        double(counter.paints) / double(std::max<size_t>(1, samples.size()));
    report(state, samples);
}

void BM_QvTextFieldTyping(benchmark::State &state)
{
    runTyping(state, [](const QString &text, QWidget **target, QWidget **paintTarget) {
        auto controller = std::make_shared<QvTextEditingController>(text);
        auto field = std::make_shared<QvTextField>(controller.get());
        field->setMaxLines(0);
        field->setTextStyle({16, 1.8, {}, {}});
        field->resize(900, 700);
        field->show();
        field->setFocus();
        controller->setSelection(QvTextSelection::collapsed(int(text.size() / 2)));
        QApplication::processEvents();
        *target = field.get();
        *paintTarget = field->viewport();
        return std::make_pair(controller, field);
    });
}

void BM_PlainQTextEditTyping(benchmark::State &state)
{
    runTyping(state, [](const QString &text, QWidget **target, QWidget **paintTarget) {
        // The same font and line height as the field, so that both paint the same lines.
        auto edit = std::make_shared<QTextEdit>();
        edit->setAcceptRichText(false);
        edit->setFrameShape(QFrame::NoFrame);
        QFont font = edit->font();
        const qreal px = 0.95 * 16;
        font.setPointSizeF(px * 72.0 / edit->logicalDpiY());
        edit->setFont(font);
        edit->setPlainText(text);
        QTextCursor all(edit->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(px * 0.95 * 1.8, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(format);
        edit->resize(900, 700);
        edit->show();
        edit->setFocus();
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(int(text.size() / 2));
        edit->setTextCursor(cursor);
        QApplication::processEvents();
        *target = edit.get();
        *paintTarget = edit->viewport();
        return edit;
    });
}
} // namespace

BENCHMARK(BM_QvTextFieldTyping)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_PlainQTextEditTyping)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
