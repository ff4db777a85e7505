#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

// The dialogs the account state shows, drawn by the UI layer, which installs them at start-up.
// Without them a message goes nowhere and a confirmation answers "no".
struct UserPrompts
{
    // A message dialog with one button.
    std::function<void(QString title, QString message, QString button, bool dismissible)> message;
    // A confirmation dialog; true for the confirm button.
    std::function<QCoro::Task<bool>(QString title, QString message, QString cancel,
                                    QString confirm)>
        confirm;

    static UserPrompts &current();
};
