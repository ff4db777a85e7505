#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// An X display of the test's own: Xvfb picks a free display number itself and reports it
// (-displayfd), so parallel tests never meet; openbox is then started and waited for until it
// manages the screen. Both stop with the object.
class XDisplay final
{
public:
    XDisplay();
    ~XDisplay();

    // False when Xvfb or openbox is not installed (the caller skips).
    static bool available();

    // Starts both; false (with error()) when either did not come up in time.
    bool start();
    QString name() const { return m_name; }
    QString error() const { return m_error; }

    // The system environment with DISPLAY set to this display and the xcb platform.
    QProcessEnvironment environment() const;

private:
    QProcess m_server;
    QProcess m_manager;
    QTemporaryDir m_work;
    QString m_name;
    QString m_error;
};

// Runs the cases of filter (one test) in a child of this test executable on an X display of
// its own, with the extra variables set; fails the calling test unless the child passed and
// skips it when Xvfb or openbox is missing. The child tells itself apart by a variable of its
// own among extra.
void runOneTestUnderXDisplay(const QString &filter, const QMap<QString, QString> &extra,
                             int timeoutMs = 150000);
