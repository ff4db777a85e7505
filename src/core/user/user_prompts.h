#pragma once

#include "core/enums/login_type.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

// The dialogs and flows the account state shows, drawn by the UI layer: one hook, which the
// composition root fills at start-up (a start without every part fails as a missing hook does).
// In a test without them a message goes nowhere, a confirmation answers "no", a list chooses
// nothing and a picker picks nothing.
struct UserPrompts
{
    // A message dialog with one button.
    std::function<void(QString title, QString message, QString button, bool dismissible)> message;
    // A confirmation dialog; true for the confirm button.
    std::function<QCoro::Task<bool>(QString title, QString message, QString cancel,
                                    QString confirm)>
        confirm;
    // A one-line input dialog; onConfirm runs with the text and the dialog closes only when
    // it answers true.
    std::function<void(QString title, QString text, QString hint, QString confirmText,
                       std::function<QCoro::Task<bool>(QString text)> onConfirm)>
        input;
    // A bottom list of actions with an empty title; the index tapped, or -1.
    std::function<QCoro::Task<int>(QStringList actions)> list;
    // Picks a picture and crops it at the aspect width:height; "" when nothing was picked.
    std::function<QCoro::Task<QString>(int width, int height)> pickImage;
    // The web login of WeChat or QQ; onCode gets the authorisation code, at most once.
    std::function<void(LoginType type, std::function<void(QString code)> onCode)> webLogin;
    // The phone-layout pages: the SMS check of a bound phone (true when passed) and binding a
    // phone. Only the phone-layout user page reaches them; the desktop windows bind on the phone.
    std::function<QCoro::Task<bool>(QString phone, QString title)> smsCheck;
    std::function<void()> bindPhone;

    // Every part is there.
    explicit operator bool() const
    {
        return message && confirm && input && list && pickImage && webLogin && smsCheck &&
               bindPhone;
    }

    // The installed prompts; each caller still checks the part it uses.
    static UserPrompts &current();
};
