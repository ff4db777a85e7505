#pragma once

#include "core/http/http.h"
#include "core/http/http_timeouts.h"
#include "core/setting/kv_store.h"
#include "core/user/user_utils.h"
#include "support/test_https_server.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

// The key-value store and a real HTTPS server on 127.0.0.1 used as the service. Tests of
// stalled phases scale the time-outs down (stallScale) so they end within seconds.
class ServiceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        ASSERT_TRUE(server.start());
        server.useAsService();
        HttpTimeouts::setScaleForTesting(1.0);
        HttpTimeouts::setCapForTesting(0);
    }

    // Connect 1.5 s, send and receive 1.8 s: long enough for a loaded machine to connect.
    static constexpr double stallScale = 0.3;

    void signIn(const QString &token)
    {
        User user;
        user.token = token;
        user.id = 7;
        user.nickName = QStringLiteral("写书人");
        UserUtils::saveUserToLocal(user);
    }

    TestHttpsServer server;
};
