#include "widgets/webview/qq_utils.h"

#include "core/config/urls.h"
#include "core/user/third_login_address.h"
#include "widgets/webview/third_login_browser.h"

void QQUtils::_loginByWeb(std::function<void(QString code)> onCode)
{
    const QString state = ThirdLoginAddress::newState();
    ThirdLoginBrowser::open(ThirdLoginAddress::qq(Urls::thirdLoginRedirect(), state),
                            std::move(onCode));
}
