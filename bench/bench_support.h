#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

class QWidget;

namespace benchmark {
class State;
}

namespace BenchSupport {
// True when ctest runs the benchmark only to see that it still works.
bool smoke();
// The calling thread's own processor time in milliseconds: time spent waiting or sleeping
// (a throttle's wait, the event loop idling) is not in it.
double threadCpuMs();
// Runs the event loop for that long (sleeping while nothing is due).
void runEventLoopFor(int ms);
// One key typed into target, down and up, as the keyboard sends it: the A key with text.
void typeKey(QWidget *target, const QString &text);
// Runs the event loop until done() holds; throws what after limitMs.
void waitUntil(const std::function<bool()> &done, const char *what, int limitMs = 30'000);
// Sets the counters "p50_ms" and "max_ms" of the samples (milliseconds).
void reportMedian(benchmark::State &state, std::vector<double> samples);
// Chinese prose with punctuation and paragraph breaks, like a real chapter.
inline QString prose(int length)
{
    const QString sentence =
        QStringLiteral("夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来。\n");
    QString text;
    text.reserve(length + sentence.size());
    while (text.size() < length)
        text += sentence;
    text.truncate(length);
    return text;
}

// A chapter as it is written: paragraphs of about 300 characters of Chinese prose, each with
// an ideographic indent.
inline QString chapterProse(int length)
{
    const QString sentence =
        QStringLiteral("夜色渐深，山间的雾气慢慢漫上石阶，他提着灯笼一步一步往上走。");
    QString text;
    text.reserve(length + 400);
    while (text.size() < length) {
        QString paragraph = QStringLiteral("\u3000\u3000");
        while (paragraph.size() < 300)
            paragraph += sentence;
        text += paragraph;
        text += u'\n';
    }
    text.truncate(length);
    return text;
}

// The UI thread's longest stretch between two 1 ms ticks while it lives: how long the window
// would have stood still.
class StretchMeter
{
public:
    StretchMeter()
    {
        m_sinceTick.start();
        QObject::connect(&m_ticker, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_ticker.start(1);
    }
    qint64 longestMs() const { return std::max(m_longest, m_sinceTick.elapsed()); }

private:
    QElapsedTimer m_sinceTick;
    QTimer m_ticker;
    qint64 m_longest = 0;
};
} // namespace BenchSupport
