#pragma once

#include "widgets/qv_page.h"

#include <QList>
#include <QPointer>

class LockPageLogic;
class QvText;
class Route;

// The lock screen: over the whole window, the picture background with a strip to move the
// window and the window buttons, the logo, the prompt, four dots and the keypad. It closes
// only on the right code or when a due release is taken, and then closes its own route,
// whatever lies above it.
class LockPage final : public QvPage
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("LockPage");
    static constexpr int kStripHeight = 40;
    static constexpr QRgb kErrorColour = 0xFFFF5A5A;

    explicit LockPage(QWidget *parent = nullptr);
    ~LockPage() override;

    // Pushes the lock screen over every route, without a transition.
    static Route *start();

    LockPageLogic *logic() const { return m_logic; }
    QvText *prompt() const { return m_prompt; }
    // How many of the four dots are filled.
    int filledDots() const;
    QWidget *digitKey(int digit) const { return m_digits.value(digit); }
    QvText *forgetButton() const { return m_forget; }
    QvText *clearButton() const { return m_clear; }
    QWidget *dragStrip() const { return m_strip; }

private:
    void updatePrompt();
    void closeLockScreen();

    LockPageLogic *m_logic;
    QvText *m_prompt = nullptr;
    QWidget *m_dots = nullptr;
    QList<QWidget *> m_digits;
    QvText *m_forget = nullptr;
    QvText *m_clear = nullptr;
    QWidget *m_strip = nullptr;
    int m_keyboardHandler = 0;
};
