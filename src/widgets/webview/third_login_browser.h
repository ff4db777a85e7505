#pragma once

#include <QString>
#include <functional>

class QObject;

// Opens an identity service's authorisation page in a browser window of its own and hands the
// code of this attempt's redirect to the caller, at most once. Each call is one attempt with
// its own state and window; a window the writer closes ends its attempt. Every attempt shares
// one browser profile: two profiles on one storage folder would fight over its files.
class ThirdLoginBrowser final
{
public:
    ThirdLoginBrowser() = delete;

    // address must carry the attempt's "state" query value.
    static void open(const QString &address, std::function<void(QString code)> onCode);

    // The shared profile, made on first use: on disk in the profile folder when the temporary
    // folder is our own, else kept in memory only. Null while the browser engine is missing.
    static QObject *profile();
    // Closes every open login window and deletes the profile; called before the application
    // object goes, which the browser engine needs to shut down cleanly.
    static void releaseProfile();

    // The embedded browser's version, "" when it is missing (its plugin was not found or did not
    // load); tests replace it.
    using RuntimeVersion = std::function<QString()>;
    static void setRuntimeVersion(RuntimeVersion query);

    static inline const QString missingRuntimeText = QStringLiteral("缺少WebView2 Runtime");
    // The profile folder inside the application's temporary folder.
    static constexpr const char *profileFolder = "WebView2";
};
