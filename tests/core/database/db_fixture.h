#pragma once

#include "core/database/app_db.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/sync/sync_utils.h"
#include "core/utils/time_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <QDateTime>
#include <QObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <any>
#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Local time in the tests' zone (TZ=Europe/Berlin) as milliseconds.
inline qint64 localMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toMSecsSinceEpoch();
}

// A real library file in a temporary folder, a fake clock and an injected device id.
class DbFixture : public ::testing::Test
{
protected:
    static constexpr const char *kDevice = "device0000000000000000000000000a";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        await(KvStore::init());
        DeviceIdUtils::setDeviceId(QString::fromLatin1(kDevice));
        path = dir.filePath(QStringLiteral("qv_database.db"));
        await(AppDb::initAt(path));
        subscription = EventBusUtils::eventBus().on(
            &owner, [this](const std::any &event) { events.push_back(event); });
    }

    void TearDown() override { AppDb::shutdown(); }

    // Runs a store job and waits for it.
    template <typename F> auto db(F job) { return await(AppDb::run(std::move(job))); }

    // The events delivered so far, of type E.
    template <typename E> std::vector<E> eventsOf()
    {
        TestUtils::drainEvents();
        std::vector<E> found;
        for (const std::any &event : events) {
            if (const E *typed = std::any_cast<E>(&event))
                found.push_back(*typed);
        }
        return found;
    }

    void clearEvents()
    {
        TestUtils::drainEvents();
        events.clear();
    }

    QTemporaryDir dir;
    QString path;
    FakeClock clock{localMs(2026, 3, 10, 12, 0)};
    QObject owner;
    EventSubscription subscription;
    std::vector<std::any> events;
};
