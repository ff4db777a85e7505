#include "core/utils/app_info.h"

#ifndef QV_VERSION
#error "QV_VERSION must be defined by the build"
#endif
#ifndef QV_BUILD_NUMBER
#error "QV_BUILD_NUMBER must be defined by the build"
#endif

#define QV_STRINGIFY_(x) #x
#define QV_STRINGIFY(x) QV_STRINGIFY_(x)

QCoro::Task<> AppInfo::init()
{
    version = QStringLiteral(QV_VERSION);
    buildNumber = QStringLiteral(QV_STRINGIFY(QV_BUILD_NUMBER));
    co_return;
}
