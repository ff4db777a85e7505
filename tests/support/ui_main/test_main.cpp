// Entry point of the widget, screen and application test executables: a real QApplication
// on the offscreen platform, with the services and screens put together as the application
// puts them (the window's own part belongs to the application object, which few tests make).
#include "app/composition_root.h"
#include "support/test_environment.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/qv_web_engine_loader.h"
#include "widgets/webview/third_login_browser.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QvInAppBrowser::prepareApplication();
    QvWebEngineLoader::setPluginFolder(QStringLiteral(QV_WEB_ENGINE_PLUGIN_DIR));
    CompositionRoot::installServices();
    CompositionRoot::installScreens();
    return runAllTests<QApplication>(argc, argv, &ThirdLoginBrowser::releaseProfile);
}
