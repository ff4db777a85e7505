#pragma once

#include "core/enums/login_type.h"
#include "core/user/user.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// The signed-in writer: the record stored whole under "user" in the encrypted key-value store,
// the observable every screen reads, its refresh from the service and signing out.
class UserUtils final
{
public:
    UserUtils() = delete;

    // The current user, read from the store on first use; empty while nobody is signed in.
    static Observable<std::optional<User>> &user();
    static bool hasLogin();

    static std::optional<User> getUserFromLocal();
    // Stores the record, flushes the store, then sets user to the record as read back.
    static void saveUserToLocal(const User &user);
    // Asks the service for the record; only a success changes anything (frozen or expired
    // accounts are signed out with their message). Silent otherwise.
    static QCoro::Task<> refreshUser();
    // Signs out: timers stop, the library is emptied, the record goes, the view tree starts
    // afresh; a message is shown 500 ms later. Changes still worth a push are first copied to a
    // dated file in the "backup" folder, and the message says where. When no copy can be made the
    // writer stays signed in with the library untouched, and the message gives the reason.
    static QCoro::Task<> exitLogin(QString showDialogMessage = {});
    // The writer's own sign-out: confirmation, one last push, and only with nothing pending.
    static QCoro::Task<> checkSyncAndExitLogin();

    // A method is bound when its field of the record is not empty.
    static bool isBound(const User &user, LoginType type);
    // "138****5678" for a text of exactly 11 characters; any other text unchanged.
    static QString maskPhone(const QString &phone);
    // The status of one method on the phone-layout account page.
    static QString getLoginType(LoginType type);
    // The bound methods in one line ("138****5678、微信"), "无" when none, "未登录" signed out.
    static QString getLoginTypeByDesktop();
    static void copyUserId();
    static void modifyNickName();
    static QCoro::Task<> modifyAvatar();
    static QCoro::Task<> changeLoginType(LoginType type);
    static QCoro::Task<> unBind(LoginType type);
    static QCoro::Task<> _bindLoginType(LoginType type, QString code);
    // A bottom list of the actions' names; the tapped one runs after the sheet closed.
    static QCoro::Task<>
    _showChangeLoginTypeDialog(QList<QPair<QString, std::function<void()>>> actions);

    static constexpr int avatarCropSize = 300;

    // The sign-in a piece of work started under. It changes whenever someone signs in or out,
    // so a sync run can tell that its sign-in ended; readable from any thread.
    static quint64 session();
    static bool isSession(quint64 session);

    static constexpr qint64 messageDelayMs = 500;

private:
    static void setUser(std::optional<User> user);
    // The "提示" message, messageDelayMs from now; nothing for an empty text.
    static QCoro::Task<> showMessageLater(QString message);
};
