#include "support/fake_clock.h"

struct FakeClock::Entry
{
    qint64 interval = 0;
    bool repeat = false;
    bool hasContext = false;
    QPointer<const QObject> context;
    std::function<void()> fn;
    bool active = true;
};

namespace {
class FakeTimer final : public ClockTimer
{
public:
    explicit FakeTimer(std::shared_ptr<FakeClock::Entry> entry)
        : m_entry(std::move(entry))
    {}
    ~FakeTimer() override { m_entry->active = false; }
    void stop() override { m_entry->active = false; }
    bool isActive() const override { return m_entry->active; }

private:
    std::shared_ptr<FakeClock::Entry> m_entry;
};
} // namespace

FakeClock::FakeClock(qint64 startMs)
    : m_now(startMs)
{
    Clock::setCurrent(this);
}

FakeClock::~FakeClock()
{
    Clock::setCurrent(nullptr);
}

std::unique_ptr<ClockTimer> FakeClock::start(qint64 intervalMs, bool repeat, const QObject *context,
                                             std::function<void()> onTimeout)
{
    auto entry = std::make_shared<Entry>();
    entry->interval = qMax<qint64>(0, intervalMs);
    entry->repeat = repeat;
    entry->hasContext = context != nullptr;
    entry->context = context;
    entry->fn = std::move(onTimeout);
    m_queue.emplace(std::make_pair(m_now + entry->interval, m_sequence++), entry);
    return std::make_unique<FakeTimer>(entry);
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (!m_queue.empty()) {
        auto first = m_queue.begin();
        if (first->first.first > target)
            break;
        const qint64 due = first->first.first;
        std::shared_ptr<Entry> entry = first->second;
        m_queue.erase(first);
        if (!entry->active || (entry->hasContext && !entry->context))
            continue;
        m_now = due;
        if (entry->repeat)
            m_queue.emplace(std::make_pair(due + qMax<qint64>(1, entry->interval), m_sequence++),
                            entry);
        else
            entry->active = false;
        const std::function<void()> fn = entry->fn;
        fn();
    }
    m_now = target;
}

int FakeClock::pendingTimers() const
{
    int count = 0;
    for (const auto &[due, entry] : m_queue)
        count += entry->active ? 1 : 0;
    return count;
}
