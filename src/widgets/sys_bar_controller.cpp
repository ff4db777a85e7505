#include "widgets/sys_bar_controller.h"

QCoro::Task<> SysBarController::setSystemBars()
{
    ++m_applied;
    co_return;
}

QCoro::Task<> SysBarController::setFullScreen(bool on)
{
    m_fullScreen = on;
    co_await setSystemBars();
}

QCoro::Task<> SysBarController::setBarBrightness(bool, bool)
{
    co_await setSystemBars();
}
