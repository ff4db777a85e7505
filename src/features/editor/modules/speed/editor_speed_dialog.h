#pragma once

#include "features/editor/widgets/editor_base_dialog.h"

#include <QList>

class QvItem;
class QvSwitch;

// The phone-layout sheet "码字时速" with the help of the desktop panel: "显示" switches the
// floating card; while it is on, "精简模式", the speed unit ("字/时" / "字/分", a choice of one)
// and "重置本次计速", which closes the sheet and asks before resetting the run.
class EditorSpeedDialog final : public EditorBaseDialog
{
    Q_OBJECT
public:
    explicit EditorSpeedDialog(QWidget *parent = nullptr);

    QString getTitle() const override;
    QString getTip() const override;

    QvSwitch *showSwitch() const { return m_show; }
    QvSwitch *simpleSwitch() const { return m_simple; }
    // The unit choice: tapping its left half sets words per hour, its right half per minute.
    QWidget *unitChoice() const { return m_unit; }
    QvItem *resetRow() const { return m_reset; }
    // The rows shown only while the card is shown: simple mode, unit, reset.
    const QList<QWidget *> &cardRows() const { return m_cardRows; }

protected:
    QWidget *buildWidgets() override;

private:
    void showCardRows();

    QvSwitch *m_show = nullptr;
    QvSwitch *m_simple = nullptr;
    QWidget *m_unit = nullptr;
    QvItem *m_reset = nullptr;
    QList<QWidget *> m_cardRows;
};
