#pragma once

#include <QWidget>

class QvSwitch;

// "同步备份": sync now, the editor's sync-button switch and the import of a backup file. The
// phone layouts open it; the desktop windows do not.
class BackupPage final : public QWidget
{
    Q_OBJECT
public:
    explicit BackupPage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

    QvSwitch *syncButtonSwitch() const { return m_switch; }

private:
    QvSwitch *m_switch;
};
