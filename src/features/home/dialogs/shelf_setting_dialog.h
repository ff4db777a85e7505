#pragma once

#include <QCoroTask>
#include <QWidget>

class QvSwitch;

// The shelf's look: spine shadow, tag ribbon, ribbon colour. Shown as a bottom dialog.
class ShelfSettingDialog final : public QWidget
{
    Q_OBJECT
public:
    explicit ShelfSettingDialog(QWidget *parent = nullptr);
    static QCoro::Task<> show();

    QvSwitch *shadowSwitch() const { return m_shadow; }
    QvSwitch *flagSwitch() const { return m_flag; }
    QvSwitch *followSwitch() const { return m_follow; }

    // The shadow switch's rule: refused (with a toast) in the classic mode.
    static void changeShadow(bool value);

private:
    QvSwitch *m_shadow;
    QvSwitch *m_flag;
    QvSwitch *m_follow;
};
