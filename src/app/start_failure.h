#pragma once

#include <QString>
#include <exception>

// A failure before the main window exists (paths, the key-value store, the single-copy lock).
// There is no window to show it in and nothing to go on with: the message goes to standard
// error and to the error log where it can, a plain message box shows it, and closing that box
// ends the event loop with a non-zero status.
class StartFailure final
{
public:
    StartFailure() = delete;

    static constexpr int exitCode = 1;
    static inline const QString title = QStringLiteral("无法启动墨屿写作");

    // message names the file, what is wrong and what the writer can do; technical is the
    // reason for the error log only. Ends the event loop once the box is closed (at once when
    // the box cannot be shown).
    static void report(const QString &message, const QString &technical);
    // The same for a failure caught during start-up: a FileFailure says what it says; any
    // other error is told in general words.
    static void report(std::exception_ptr error);
};
