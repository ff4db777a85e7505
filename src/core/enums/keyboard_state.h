#pragma once

#include <QString>

// The soft keyboard's state; a desktop stays at hide.
enum class KeyboardState { hide, showSoftKeyboard, showIpadExternalKeyboard };

// "KeyboardState.hide" and so on, for debugging output.
inline QString toString(KeyboardState state)
{
    switch (state) {
    case KeyboardState::hide:
        return QStringLiteral("KeyboardState.hide");
    case KeyboardState::showSoftKeyboard:
        return QStringLiteral("KeyboardState.showSoftKeyboard");
    case KeyboardState::showIpadExternalKeyboard:
        return QStringLiteral("KeyboardState.showIpadExternalKeyboard");
    }
    return {};
}
