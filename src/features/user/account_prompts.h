#pragma once

// Connects the account services of the core to this application's dialogs: the message,
// confirmation, input and list dialogs, the picture picker, the web login, the SMS-check and
// bind-phone pages and the update dialog.
class AccountPrompts final
{
public:
    AccountPrompts() = delete;
    static void install();
    static void uninstall();
};
