#pragma once

#include <QWidget>
#include <functional>

// The close control of every editor side panel: a 40 x 40 grey cross. A tap closes whichever
// desktop side panel is open (the right area becomes `hide`) and then runs the extra action a
// sheet gives it, so a panel shown as a phone sheet closes too.
class EditorPanelCloseButton final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit EditorPanelCloseButton(QWidget *parent = nullptr);

    void setAfterClose(std::function<void()> action) { m_afterClose = std::move(action); }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_afterClose;
};
