#pragma once

#include <QCoroTask>

class VibrateUtils
{
public:
    // The wrong-password signal of the app lock; a desktop has nothing to feel.
    static QCoro::Task<> hapticFeedbackError() { co_return; }
};
