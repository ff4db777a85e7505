#pragma once

#include <QString>

#include <functional>

// Opens an identity service's authorisation page in a browser window of its own and hands the
// code of this attempt's redirect to the caller, at most once. Each call is one attempt with
// its own state, profile and window; a window the writer closes ends its attempt.
class ThirdLoginBrowser final
{
public:
    ThirdLoginBrowser() = delete;

    // address must carry the attempt's "state" query value.
    static void open(const QString &address, std::function<void(QString code)> onCode);

    // The embedded browser's version, "" when it is missing; tests replace it.
    using RuntimeVersion = std::function<QString()>;
    static void setRuntimeVersion(RuntimeVersion query);

    static inline const QString missingRuntimeText = QStringLiteral("缺少WebView2 Runtime");
    // The profile folder inside the application's temporary folder.
    static constexpr const char *profileFolder = "WebView2";
};
