#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace BenchSupport {
// Counts the paint events a widget receives, so that a benchmark can run the event loop until
// the paint that shows its change is over (the paint runs inside the event that delivers it).
class PaintProbe final : public QObject
{
public:
    explicit PaintProbe(QWidget *target)
        : m_target(target)
    {
        target->installEventFilter(this);
    }
    ~PaintProbe() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }
    int paints() const { return m_paints; }

    // Runs the event loop until the target was painted after `since` paints; false when no
    // paint came within the limit.
    bool waitForPaintAfter(int since, int limitMs = 5'000) const
    {
        QElapsedTimer limit;
        limit.start();
        while (m_paints <= since) {
            if (limit.elapsed() > limitMs)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QPointer<QWidget> m_target;
    int m_paints = 0;
};

// p50, p95 and the longest of the samples as counters.
inline void reportPercentiles(benchmark::State &state, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    auto at = [&samples](double q) {
        return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = samples.back();
}
} // namespace BenchSupport
