#pragma once

// QtTest's checks report a miss to QtTest's own logger and return from the function: inside a
// GoogleTest case that ends the case early and reports it passed. Every test gets this header
// first, so the same names wait the same way and fail as GoogleTest assertions.
#include <QTest>
#include <gtest/gtest.h>

// Generous: a wait ends as soon as its condition holds, and a loaded two-core machine is slow.
inline constexpr int kQvTryTimeoutMs = 30000;

#undef QVERIFY
#define QVERIFY(expr) ASSERT_TRUE(expr) << #expr
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, timeout);                              \
        ASSERT_TRUE(expr) << #expr;                                                                \
    } while (false)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kQvTryTimeoutMs)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                       \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return (actual) == (expected); }, timeout);                  \
        ASSERT_EQ(actual, expected);                                                               \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, kQvTryTimeoutMs)
