// Entry point of the widget, screen and application test executables: a real QApplication
// on the offscreen platform.
#include "support/test_environment.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/qv_web_engine_loader.h"
#include "widgets/webview/third_login_browser.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QvInAppBrowser::prepareApplication();
    QvWebEngineLoader::setPluginFolder(QStringLiteral(QV_WEB_ENGINE_PLUGIN_DIR));
    return runAllTests<QApplication>(argc, argv, &ThirdLoginBrowser::releaseProfile);
}
