#pragma once

#include "widgets/qv_container.h"

class QvText;
class QvSvg;

// The typing-speed card floating over the text of the phone-layout editor (placed by the page
// while "SpeedSetting_isShow" is on): a black box at 85 % opacity with the title-bar text
// colour, in a one-line simple form or a five-line full form. A tap switches the form, a long
// press (or, in the full form, a tap on the state line) opens the settings sheet.
class EditorSpeedCard final : public QvContainer
{
    Q_OBJECT
public:
    explicit EditorSpeedCard(QWidget *parent = nullptr);

    bool isSimple() const;
    // The simple form's one line and the full form's column (one of them is shown).
    QWidget *simpleForm() const { return m_simple; }
    QWidget *fullForm() const { return m_full; }
    // Simple form: the state, the speed and its unit.
    QvText *simpleState() const { return m_simpleState; }
    QvText *simpleSpeed() const { return m_simpleSpeed; }
    QvText *simpleUnit() const { return m_simpleUnit; }
    // Full form: the state line (a tap opens the sheet) and the values of the four lines, in
    // order: words, speed, writing time, idle time; units of the first two.
    QvContainer *stateLine() const { return m_stateLine; }
    QvText *fullState() const { return m_fullState; }
    const QList<QvText *> &fullValues() const { return m_values; }
    const QList<QvText *> &fullUnits() const { return m_units; }

    // Opens the phone sheet "码字时速" (the long press and the state line do).
    static void openSheet();

private:
    QWidget *buildSimple();
    QWidget *buildFull();
    void refresh();

    QWidget *m_simple = nullptr;
    QWidget *m_full = nullptr;
    QvText *m_simpleState = nullptr;
    QvText *m_simpleSpeed = nullptr;
    QvText *m_simpleUnit = nullptr;
    QvContainer *m_stateLine = nullptr;
    QvText *m_fullState = nullptr;
    QList<QvText *> m_values;
    QList<QvText *> m_units;
};
