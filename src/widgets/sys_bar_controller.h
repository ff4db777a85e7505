#pragma once

#include <QCoroTask>

// The system-bar state a page re-applies when it is shown or uncovered. A desktop window has no
// system bars, so the requests end here; the flag is kept for the pages that read it.
class SysBarController
{
public:
    explicit SysBarController(bool fullScreen = false)
        : m_fullScreen(fullScreen)
    {}

    bool isFullScreen() const { return m_fullScreen; }
    QCoro::Task<> setSystemBars();
    QCoro::Task<> setFullScreen(bool on);
    // The two brightness arguments are not used; only the bars are applied again.
    QCoro::Task<> setBarBrightness(bool darkStatus, bool darkNavigation);

    // How many times the bars were applied (pages re-apply them when uncovered).
    int appliedCount() const { return m_applied; }

private:
    bool m_fullScreen;
    int m_applied = 0;
};
