#pragma once

#include "core/user/user.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The signed-in writer. Signing in is not offered in this build yet, so nobody is ever signed
// in: the user stays empty and the service is never asked.
class UserUtils final
{
public:
    UserUtils() = delete;

    // The current user; empty while nobody is signed in.
    static Observable<std::optional<User>> &user();
    static bool hasLogin();
    // Refreshes the signed-in user from the service; nothing happens while nobody is signed in.
    static QCoro::Task<> refreshUser();
    // Signs out and restarts the view tree; with a message, shows it 500 ms later.
    static QCoro::Task<> exitLogin(QString showDialogMessage = {});
};
