#include "features/lock/lock_utils.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/time_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/lock/lock_digest.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <optional>

namespace {
void clearRequest()
{
    SettingUtils::lockApplyCloseTime().setValue(-1);
}

void showRemaining(qint64 remaining)
{
    auto *dialog = new QvMessageDialog(
        QStringLiteral("正在申请解除"),
        QStringLiteral("　　密码将在") + TimeUtils::msToDurationStr(remaining) +
            QStringLiteral("后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"),
        QStringLiteral("好的"));
    unawaited(dialog->show());
}

void showReleased(std::function<void()> enterApp)
{
    auto *dialog =
        new QvMessageDialog(QStringLiteral("应用锁已解除！"), QString(), QStringLiteral("进入应用"),
                            true, [enterApp = std::move(enterApp)](QvMessageDialog &self) {
                                self.closeDialog();
                                SettingUtils::lockPassword().setValue(QString());
                                clearRequest();
                                if (enterApp)
                                    enterApp();
                            });
    unawaited(dialog->show());
}

void askForRelease(std::function<void()> enterApp)
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("忘记应用锁密码"),
        QStringLiteral("　　如果您选择“申请解除密码”，应用将在24小时后自动解除应用锁密码。\n"
                       "　　如果在此期间您输入了正确的密码，该申请将会终止。"),
        true, false, QStringLiteral("取消"), QStringLiteral("申请解除密码"),
        [enterApp = std::move(enterApp)](QvConfirmDialog &self) {
            SettingUtils::lockApplyCloseTime().setValue(TimeUtils::now());
            self.closeDialog();
            LockUtils::onClickForgetPassword(enterApp);
        });
    unawaited(dialog->show());
}
} // namespace

bool LockUtils::isOpenLock()
{
    return !SettingUtils::lockPassword().getValue().isEmpty();
}

bool LockUtils::isApplying()
{
    return SettingUtils::lockApplyCloseTime().getValue() != -1;
}

QCoro::Task<> LockUtils::openLock(OnError onError, OnSuccess onSuccess, QString code,
                                  QString repeat)
{
    // Only the exact form the keypad can type: a looser check (parsing a number) would take
    // "+123" or " 123", a code the lock screen can never enter.
    if (!LockDigest::isValidCode(code)) {
        onError(QStringLiteral("请输入4位数字密码"));
        co_return;
    }
    if (repeat.isEmpty()) {
        onError(QStringLiteral("请再次输入密码"));
        co_return;
    }
    if (repeat != code) {
        onError(QStringLiteral("两次输入的密码不一致"));
        co_return;
    }
    // Named job and task: GCC 12 destroys a temporary operand of co_await twice.
    auto job = [code] {
        return LockDigest::make(code);
    };
    QCoro::Task<std::optional<QString>> digest = WorkerMangerUtils::execute(std::move(job));
    const std::optional<QString> stored = co_await std::move(digest);
    if (!stored) {
        onError(QStringLiteral("设置应用锁失败"));
        co_return;
    }
    SettingUtils::lockPassword().setValue(*stored);
    // A request made for an earlier code must not release this one.
    clearRequest();
    onSuccess();
}

QCoro::Task<> LockUtils::closeLock(OnError onError, OnSuccess onSuccess, QString code)
{
    if (code.isEmpty()) {
        onError(QStringLiteral("请输入密码"));
        co_return;
    }
    QCoro::Task<bool> check = matches(code);
    if (!co_await std::move(check)) {
        onError(QStringLiteral("密码错误"));
        co_return;
    }
    SettingUtils::lockPassword().setValue(QString());
    onSuccess();
}

QCoro::Task<bool> LockUtils::matches(QString code)
{
    const QString stored = SettingUtils::lockPassword().getValue();
    if (stored.isEmpty())
        co_return false;
    auto job = [stored, code] {
        return LockDigest::matches(stored, code);
    };
    QCoro::Task<bool> check = WorkerMangerUtils::execute(std::move(job));
    co_return co_await std::move(check);
}

qint64 LockUtils::remainingMs()
{
    return SettingUtils::lockApplyCloseTime().getValue() + kReleaseDelayMs - TimeUtils::now();
}

void LockUtils::onClickForgetPassword(std::function<void()> enterApp)
{
    if (!isApplying()) {
        askForRelease(std::move(enterApp));
        return;
    }
    const qint64 remaining = remainingMs();
    // Shown rounded up to the second: right after the request it reads 24 hours, not
    // 23 hours 59 minutes 59 seconds, and it never promises less time than is left.
    if (remaining >= 1000)
        showRemaining((remaining + 999) / 1000 * 1000);
    else
        showReleased(std::move(enterApp));
}
