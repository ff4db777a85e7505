#include "widgets/webview/wx_utils.h"

#include "core/config/urls.h"
#include "core/user/third_login_address.h"
#include "widgets/webview/third_login_browser.h"

void WxUtils::_loginByWeb(std::function<void(QString code)> onCode)
{
    const QString state = ThirdLoginAddress::newState();
    ThirdLoginBrowser::open(ThirdLoginAddress::wx(Urls::thirdLoginRedirect(), state),
                            std::move(onCode));
}
