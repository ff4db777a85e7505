#pragma once

#include "core/utils/clock.h"

#include <QPointer>
#include <map>
#include <memory>

// A clock that stands still until the test moves it. Timers fire, in due order, while
// advance() passes their due time; nothing fires on its own.
class FakeClock final : public Clock
{
public:
    // Installs itself as the application clock for its lifetime.
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 nowMs() const override { return m_now; }
    void setNow(qint64 ms) { m_now = ms; }
    void advance(qint64 ms);

    std::unique_ptr<ClockTimer> start(qint64 intervalMs, bool repeat, const QObject *context,
                                      std::function<void()> onTimeout) override;

    int pendingTimers() const;

    struct Entry;

private:
    qint64 m_now;
    quint64 m_sequence = 0;
    std::multimap<std::pair<qint64, quint64>, std::shared_ptr<Entry>> m_queue;
};
