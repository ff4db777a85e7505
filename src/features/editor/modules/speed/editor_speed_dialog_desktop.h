#pragma once

#include "widgets/qv_dialog/qv_dialog.h"

class QvItemCheckBox;

// The centred dialog "时速设置": the speed unit as a choice of one, "字/时" or "字/分".
class EditorSpeedDialogDesktop final : public QvDialog
{
    Q_OBJECT
public:
    explicit EditorSpeedDialogDesktop(QWidget *parent = nullptr);

    // Shows a new dialog centred; the navigator owns it.
    static EditorSpeedDialogDesktop *show();

    QWidget *hourChoice() const { return m_hour; }
    QWidget *minuteChoice() const { return m_minute; }
    QvItemCheckBox *hourBox() const { return m_hourBox; }
    QvItemCheckBox *minuteBox() const { return m_minuteBox; }
    QWidget *closeButton() const { return m_close; }

private:
    QWidget *m_hour;
    QWidget *m_minute;
    QvItemCheckBox *m_hourBox;
    QvItemCheckBox *m_minuteBox;
    QWidget *m_close;
};
