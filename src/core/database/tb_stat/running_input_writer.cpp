#include "core/database/tb_stat/running_input_writer.h"

#include "core/setting/kv_store.h"
#include "core/utils/clock.h"

#include <QHash>
#include <memory>

namespace {

struct Pending
{
    QHash<QString, qint64> values;
    std::unique_ptr<ClockTimer> timer;
};

// Never destroyed: a timer must not be torn down after the application object is gone.
Pending &pending()
{
    static auto *state = new Pending;
    return *state;
}

} // namespace

qint64 RunningInputWriter::value(const QString &key, qint64 defaultValue)
{
    const auto found = pending().values.constFind(key);
    if (found != pending().values.constEnd())
        return found.value();
    return KvStore::getInt(key, defaultValue);
}

void RunningInputWriter::put(const QString &key, qint64 value)
{
    Pending &state = pending();
    state.values.insert(key, value);
    if (!state.timer)
        state.timer = Clock::current().start(kWriteIntervalMs, false, nullptr, [] { flush(); });
}

void RunningInputWriter::flush()
{
    Pending &state = pending();
    state.timer.reset();
    const QHash<QString, qint64> values = std::exchange(state.values, {});
    if (values.isEmpty() || !KvStore::isOpen())
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (KvStore::getInt(it.key(), 0) != it.value())
            KvStore::putInt(it.key(), it.value());
    }
}
