#pragma once

#include <QCoroTask>

// Platform work-arounds awaited before popups and bottom sheets open.
class FixBugUtils
{
public:
    // A tablet-only work-around; on the desktop it completes at once.
    static QCoro::Task<> fixIpadIOS261AutoClosePopupOrDialog() { co_return; }
};
