#include "core/event/event_bus.h"
#include "support/test_utils.h"

#include <QObject>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Ping
{
    int n;
};
struct Pong
{
};
struct Pang
{
};
} // namespace

TEST(EventBusTest, DeliversLaterInFiringOrderToThoseSubscribedAtFiring)
{
    EventBus bus;
    QObject owner;
    std::vector<int> seen;
    auto sub = bus.on(&owner, [&](const std::any &event) {
        if (const auto *ping = std::any_cast<Ping>(&event))
            seen.push_back(ping->n);
        else if (std::any_cast<Pong>(&event))
            seen.push_back(-1);
    });
    bus.fire(Ping{1});
    bus.fire(Pong{});
    bus.fire(Ping{2});
    EXPECT_TRUE(seen.empty()) << "never delivered inside fire()";

    QObject late;
    int lateCount = 0;
    auto lateSub = bus.on(&late, [&](const std::any &) { ++lateCount; });
    TestUtils::drainEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(lateCount, 0) << "an event fired before subscribing is not received";
}

TEST(EventBusTest, TypedListenerSeesOnlyItsType)
{
    EventBus bus;
    QObject owner;
    std::vector<int> seen;
    auto sub = bus.on<Ping>(&owner, [&](const Ping &p) { seen.push_back(p.n); });
    bus.fire(Pong{});
    bus.fire(Ping{7});
    TestUtils::drainEvents();
    EXPECT_EQ(seen, std::vector<int>{7});
}

TEST(EventBusTest, ListenerOfSeveralTypesGetsEachAsItsOwnTypeInFiringOrderAndKeepsItsPlace)
{
    EventBus bus;
    QObject first;
    QObject second;
    std::vector<std::string> seen;
    struct Visitor
    {
        std::vector<std::string> *seen;
        void operator()(const Ping &p) const { seen->push_back("ping" + std::to_string(p.n)); }
        void operator()(const Pong &) const { seen->push_back("pong"); }
    };
    auto both = bus.on<Ping, Pong>(&first, Visitor{&seen});
    auto after = bus.on<Pong>(&second, [&](const Pong &) { seen.push_back("second pong"); });
    bus.fire(Pong{});
    bus.fire(Pang{});
    bus.fire(Ping{3});
    TestUtils::drainEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"pong", "second pong", "ping3"}));
}

TEST(EventBusTest, CancelledOrDestroyedListenersGetNothingAlreadyQueued)
{
    EventBus bus;
    int cancelledCount = 0;
    int destroyedCount = 0;
    QObject keep;
    auto cancelled = bus.on(&keep, [&](const std::any &) { ++cancelledCount; });
    auto *gone = new QObject;
    auto destroyed = bus.on(gone, [&](const std::any &) { ++destroyedCount; });
    bus.fire(Pong{});
    cancelled.cancel();
    delete gone;
    TestUtils::drainEvents();
    EXPECT_EQ(cancelledCount, 0);
    EXPECT_EQ(destroyedCount, 0);
    EXPECT_FALSE(destroyed.isActive());
}
