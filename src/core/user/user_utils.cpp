#include "core/user/user_utils.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/sync_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/http/api.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_backup.h"
#include "core/user/user_prompts.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/toast_utils.h"

#include <atomic>

namespace {
std::atomic<quint64> g_session{1};

QString token(const std::optional<User> &user)
{
    return user ? user->token : QString();
}
} // namespace

Observable<std::optional<User>> &UserUtils::user()
{
    static Observable<std::optional<User>> current;
    static bool loaded = false;
    if (!loaded && KvStore::isOpen()) {
        loaded = true;
        current.set(getUserFromLocal());
    }
    return current;
}

bool UserUtils::hasLogin()
{
    return user().get().has_value();
}

quint64 UserUtils::session()
{
    return g_session.load();
}

bool UserUtils::isSession(quint64 session)
{
    return g_session.load() == session;
}

void UserUtils::setUser(std::optional<User> next)
{
    if (token(user().get()) != token(next))
        ++g_session;
    user().set(std::move(next));
}

std::optional<User> UserUtils::getUserFromLocal()
{
    const auto &entry = SettingKeys::user;
    return User::fromJsonStr(KvStore::getString(entry.key, entry.defaultValue));
}

void UserUtils::saveUserToLocal(const User &record)
{
    KvStore::putString(SettingKeys::user.key, record.toJsonStr());
    KvStore::sync();
    setUser(getUserFromLocal());
}

QCoro::Task<> UserUtils::refreshUser()
{
    if (!hasLogin())
        co_return;
    const quint64 started = session();
    const Result<User> result = co_await Api::getUserInfo();
    if (!result.isSuccess() || !isSession(started))
        co_return;
    saveUserToLocal(*result.data);
    QString message;
    if (result.data->frozen)
        message = QStringLiteral("此账号已注销！");
    else if (result.data->loginExpired && result.data->loginExpiredReason.isEmpty())
        message = QStringLiteral("登录已失效");
    else if (result.data->loginExpired)
        message = result.data->loginExpiredReason;
    if (!message.isEmpty()) {
        QCoro::Task<> signingOut = exitLogin(message);
        co_await std::move(signingOut);
    }
}

QCoro::Task<> UserUtils::exitLogin(QString showDialogMessage)
{
    SyncUtils::stopSyncService();
    // A run in flight sees the sign-in end before the tables are emptied, and writes nothing.
    ++g_session;
    QString message = showDialogMessage;
    // Every open chapter's edits are stored first, so the copy below holds them; edits that
    // cannot be stored would go with the emptied library: the writer stays signed in.
    if (!co_await ChapterDocumentService::instance().flush()) {
        if (!message.isEmpty())
            message += u'\n';
        message += ChapterDocumentService::instance().failureNotice().get() +
                   QStringLiteral("\n为免丢失未保存的文字，暂不退出登录");
        if (hasLogin())
            SyncUtils::startSyncService();
        co_await showMessageLater(message);
        co_return;
    }
    // Changes worth a push: a lone statistics row of today is not copied.
    if (AppDb::isOpen() && co_await SyncHelper::checkDbNeedPush()) {
        const UserBackup::Outcome backup = co_await UserBackup::backupDatabase();
        if (!message.isEmpty())
            message += u'\n';
        message += backup.message;
        if (!backup.ok) {
            // Signed out, the pending rows would go out under whoever signs in next: the writer
            // stays signed in, with the library as it is, until a copy can be made.
            message += QStringLiteral("\n为免未同步的修改同步到其他账号，暂不退出登录");
            if (hasLogin())
                SyncUtils::startSyncService();
            co_await showMessageLater(message);
            co_return;
        }
    }
    // The open chapters go with the library, before it is emptied: nothing of theirs may land
    // in the next writer's library.
    ChapterDocumentService::instance().clear();
    if (AppDb::isOpen())
        co_await AppDb::clearAllTables();
    KvStore::remove(SettingKeys::user.key);
    setUser(std::nullopt);
    SyncNeed::isNeedSync().set(false);
    KvStore::sync();
    co_await AppHost::restartApp();
    co_await showMessageLater(message);
}

QCoro::Task<> UserUtils::showMessageLater(QString message)
{
    if (message.isEmpty())
        co_return;
    co_await clockWait(messageDelayMs);
    if (const auto &show = UserPrompts::current().message)
        show(QStringLiteral("提示"), message, QStringLiteral("知道了"), false);
}

QCoro::Task<> UserUtils::checkSyncAndExitLogin()
{
    const auto &confirm = UserPrompts::current().confirm;
    if (!confirm)
        co_return;
    const QString title = QStringLiteral("退出登录");
    const QString question = QStringLiteral("确定要退出登录吗？");
    const QString cancel = QStringLiteral("取消");
    const QString ok = QStringLiteral("确定");
    QCoro::Task<bool> asking = confirm(title, question, cancel, ok);
    if (!co_await std::move(asking))
        co_return;
    if (SyncUtils::isSyncing().get()) {
        ToastUtils::show(QStringLiteral("正在同步，请稍后重试"));
        co_return;
    }
    // Every pending row goes out first, a lone statistics row included.
    auto push = []() -> QCoro::Task<> {
        co_await clockWait(300);
        if (co_await SyncHelper::hasPendingRows())
            co_await SyncUtils::syncAll(false);
    };
    if (AppShell *shell = AppHost::shell()) {
        const QString checking = QStringLiteral("正在检查同步数据，并退出登录……");
        QCoro::Task<> loading = shell->duringLoading(checking, push);
        co_await std::move(loading);
    } else {
        co_await push();
    }
    // The run itself brings today's statistics row up to date; that row alone does not hold
    // the writer back.
    if (co_await SyncHelper::checkDbNeedPush()) {
        if (const auto &show = UserPrompts::current().message)
            show(QStringLiteral("退出登录失败"),
                 QStringLiteral("您有本地修改信息未同步至云端，请先同步后重试"),
                 QStringLiteral("知道了"), true);
        co_return;
    }
    // Sent with the outgoing token; its answer does not matter.
    unawaited(Api::logout());
    co_await exitLogin();
    co_await clockWait(messageDelayMs);
    ToastUtils::show(QStringLiteral("退出登录成功"));
}
