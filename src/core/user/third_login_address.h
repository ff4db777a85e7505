#pragma once

#include <QString>
#include <optional>

// The addresses of one web-login attempt and the rule that recognises its redirect.
class ThirdLoginAddress final
{
public:
    ThirdLoginAddress() = delete;

    // A fresh state from the system's secure random source, letters and digits only.
    static QString newState();
    // The authorisation pages, with the redirect address encoded as a whole address.
    static QString wx(const QString &redirect, const QString &state);
    static QString qq(const QString &redirect, const QString &state);

    // The code of address when it is the redirect (same scheme, host, port and path) carrying
    // a code and exactly this attempt's state, and the attempt is not done yet; else none.
    static std::optional<QString> watch(const QString &address, const QString &redirect,
                                        const QString &state, bool done);

    static constexpr int stateLength = 32;
};
