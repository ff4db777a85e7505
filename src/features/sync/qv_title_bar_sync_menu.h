#pragma once

#include "widgets/qv_theme/qv_base_theme.h"

#include <QColor>
#include <QWidget>

class SyncStatusMark;

// The header's sync button: the sync icon while idle, with a yellow dot while changes wait; a
// spinner while a sync runs. A tap runs a sync with toasts.
class QvTitleBarSyncMenu final : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint32 dotColor = 0xFFFFC31B;

    explicit QvTitleBarSyncMenu(QColor iconColor, QWidget *parent = nullptr);
    // Follows a palette role, so the icon changes with the light and dark themes.
    explicit QvTitleBarSyncMenu(QColor QvBaseTheme::*iconRole, QWidget *parent = nullptr);

    bool showsSpinner() const;
    bool showsDot() const;
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    void applyRole();

    SyncStatusMark *m_icon;
    SyncStatusMark *m_spinner;
    QColor QvBaseTheme::*m_role = nullptr;
};
