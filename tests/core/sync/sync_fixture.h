#pragma once

#include "core/database/db_fixture.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/http/http_timeouts.h"
#include "core/http/network_utils.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/toast_utils.h"
#include "support/test_https_server.h"
#include "support/test_sync_service.h"

#include <QStringList>
#include <QTest>
#include <functional>

// A real library file, a fake clock, the HTTPS test server with its sync store as the
// service, a signed-in writer, a connected network and a recorder of toasts.
class SyncFixture : public DbFixture
{
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(server.start());
        server.useAsService();
        HttpTimeouts::setScaleForTesting(1.0);
        NetworkUtils::setConnectivityQuery([this] { return connectivity; });
        ToastUtils::setPresenter({[this](const QString &text, int) { toasts << text; },
                                  [] {
                                  }});
        signIn(QStringLiteral("token-of-the-writer"));
    }

    void TearDown() override
    {
        SyncUtils::stopSyncService();
        NetworkUtils::setConnectivityQuery({});
        ToastUtils::setPresenter({});
        DbFixture::TearDown();
    }

    static void signIn(const QString &token)
    {
        User user;
        user.token = token;
        user.id = 42;
        user.nickName = QStringLiteral("写书人");
        UserUtils::saveUserToLocal(user);
    }

    // A row written as it stands, marker and time included.
    void putBook(const QString &id, const char *sync, qint64 updateTime = 100,
                 const QString &name = QStringLiteral("书"), const QString &cover = QString())
    {
        db([=](DbConnection &c) {
            Book b;
            b.id = id;
            b.sync = QString::fromLatin1(sync);
            b.createTime = 1;
            b.updateTime = updateTime;
            b.name = name;
            b.cover = cover;
            AppDb::bookDao().insert(c, b);
        });
    }
    void putArticle(const QString &id, const char *sync, const QString &text,
                    qint64 updateTime = 100)
    {
        db([=](DbConnection &c) {
            Article a;
            a.id = id;
            a.sync = QString::fromLatin1(sync);
            a.createTime = 1;
            a.updateTime = updateTime;
            a.name = QStringLiteral("第一章");
            a.type = QStringLiteral("chapter");
            a.bookId = QStringLiteral("b1");
            a.text = text;
            AppDb::articleDao().insert(c, a);
        });
    }
    std::optional<Book> book(const QString &id)
    {
        return db([id](DbConnection &c) { return AppDb::bookDao().query(c, id); });
    }
    std::optional<Article> article(const QString &id)
    {
        return db([id](DbConnection &c) { return AppDb::articleDao().query(c, id); });
    }

    // Lets the event loop run until done() holds, at most timeoutMs.
    static void waitUntil(const std::function<bool()> &done, int timeoutMs = 10'000)
    {
        // Callers check the outcome themselves; a time-out only ends the wait.
        (void)QTest::qWaitFor(done, timeoutMs);
    }

    SyncResult sync(bool showToast = false) { return await(SyncUtils::syncAll(showToast)); }

    TestHttpsServer server;
    TestSyncService service{server};
    // A second store for tests that answer the sync path with a handler of their own.
    QMap<QString, QMap<QString, TestSyncService::Entry>> serviceRows;
    QList<QString> connectivity{QStringLiteral("wifi")};
    QStringList toasts;
};
