#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class ExitSyncLogic;
class QvDialog;
class QLabel;
class QScrollArea;
class SyncStatusMark;

// The dialog that runs one last sync when a signed-in writer closes the window, and closes the
// application once it succeeded. Its rules live in ExitSyncLogic; this draws them.
class ExitSyncDialog final
{
public:
    ExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel)
        : m_onExit(std::move(onExit))
        , m_onCancel(std::move(onCancel))
    {}

    // Signed in: shows the dialog centred, not dismissible; otherwise runs onExit at once.
    void show();

    // The dialog's view, for tests; built by show().
    static QvDialog *build(std::function<void()> onExit, std::function<void()> onCancel);

private:
    std::function<void()> m_onExit;
    std::function<void()> m_onCancel;
};

// The body of the dialog, redrawn whenever the result or the force-exit flag changes.
class ExitSyncView final : public QWidget
{
    Q_OBJECT
public:
    explicit ExitSyncView(ExitSyncLogic *logic, QWidget *parent = nullptr);

    ExitSyncLogic *logic() const { return m_logic; }
    QString messageText() const;
    QString detailText() const;
    // The texts of the buttons shown now ("强制退出", or "取消" and "仍然退出").
    QStringList buttonTexts() const;
    QWidget *retryButton() const;
    void tapButton(const QString &text);

private:
    void rebuild();
    void applyColors();

    ExitSyncLogic *m_logic;
    SyncStatusMark *m_mark;
    QLabel *m_message;
    QWidget *m_retry;
    QScrollArea *m_detailArea;
    QLabel *m_detail;
    QWidget *m_buttons;
};
