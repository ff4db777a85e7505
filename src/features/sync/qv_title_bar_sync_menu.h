#pragma once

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

    bool showsSpinner() const;
    bool showsDot() const;
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();

    SyncStatusMark *m_icon;
    SyncStatusMark *m_spinner;
};
