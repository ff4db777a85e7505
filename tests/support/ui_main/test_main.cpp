// Entry point of the widget, screen and application test executables: a real QApplication
// on the offscreen platform.
#include "core/webview/qv_in_app_browser.h"
#include "core/webview/third_login_browser.h"
#include "support/test_environment.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QvInAppBrowser::prepareApplication();
    return runAllTests<QApplication>(argc, argv, &ThirdLoginBrowser::releaseProfile);
}
