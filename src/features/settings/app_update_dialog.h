#pragma once

#include "core/beans/app_update_bean.h"
#include "widgets/qv_dialog/qv_dialog.h"

class QvText;
class QProgressBar;

// "发现新版本": the new version's size and notes, the download's progress, and the buttons to
// download, install or postpone. Not dismissible; while downloading it cannot be closed.
class AppUpdateDialog final : public QvDialog
{
    Q_OBJECT
public:
    static constexpr int dialogWidth = 640;

    explicit AppUpdateDialog(AppUpdateBean record, QWidget *parent = nullptr);

    // Shows a dialog for record centred; the navigator owns it.
    static AppUpdateDialog *show(const AppUpdateBean &record);

    QProgressBar *progressBar() const { return m_bar; }
    QvText *percentText() const { return m_percent; }
    QvText *laterButton() const { return m_later; }
    QvText *confirmButton() const { return m_confirm; }

    // "37.50%", or "--" while the total is unknown.
    static QString percentText(double progress, bool totalKnown);

private:
    QWidget *buildHeaderRow();
    QWidget *buildFooterRows();
    void refresh();

    AppUpdateBean m_record;
    QProgressBar *m_bar = nullptr;
    QvText *m_percent = nullptr;
    QvText *m_later = nullptr;
    QvText *m_confirm = nullptr;
};
