#include "core/config/third_login_config.h"

ThirdLoginConfig &ThirdLoginConfig::current()
{
    static ThirdLoginConfig config;
    return config;
}
