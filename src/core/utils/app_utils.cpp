#include "core/utils/app_utils.h"

#ifndef QV_VERSION
#error "QV_VERSION must be defined by the build"
#endif
#ifndef QV_BUILD_NUMBER
#error "QV_BUILD_NUMBER must be defined by the build"
#endif

#define QV_STRINGIFY_(x) #x
#define QV_STRINGIFY(x) QV_STRINGIFY_(x)

QCoro::Task<> AppUtils::init()
{
    version = QStringLiteral(QV_VERSION);
    buildNumber = QStringLiteral(QV_STRINGIFY(QV_BUILD_NUMBER));
    co_return;
}
