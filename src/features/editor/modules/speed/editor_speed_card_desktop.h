#pragma once

#include <QWidget>

class QvSvg;
class QvText;
class SpeedCard;
class EditorPanelCloseButton;

// The desktop side panel "码字时速": the help tooltip, the run's state with the unit dialog and
// the reset, and the four figures; redrawn whenever a figure, the state or the unit changes.
class EditorSpeedCardDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorSpeedCardDesktop(QWidget *parent = nullptr);

    static QString helpText();

    QvText *stateText() const { return m_state; }
    QvSvg *helpIcon() const { return m_help; }
    QWidget *settingButton() const { return m_setting; }
    QWidget *resetButton() const { return m_reset; }
    EditorPanelCloseButton *closeButton() const { return m_close; }
    // In order: words, speed, writing time, idle time.
    const QList<SpeedCard *> &cards() const { return m_cards; }

private:
    void refresh();

    QvText *m_state;
    QvSvg *m_help;
    QWidget *m_setting;
    QWidget *m_reset;
    EditorPanelCloseButton *m_close;
    QList<SpeedCard *> m_cards;
};
