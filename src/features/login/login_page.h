#pragma once

// The sign-in dialog. Signing in is not offered in this build yet: start() shows nothing.
class LoginPage final
{
public:
    LoginPage() = delete;
    static void start() {}
};
