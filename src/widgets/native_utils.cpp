#include "widgets/native_utils.h"

#include "core/utils/clock.h"
#include "widgets/qv_page.h"

#include <QCoreApplication>
#include <memory>

namespace {
// The splash is the host's; the desktop build shows none, so closing it does nothing.
void closeSplash() {}

std::unique_ptr<ClockTimer> &splashTimer()
{
    static std::unique_ptr<ClockTimer> timer;
    return timer;
}
} // namespace

NativeChannel &NativeUtils::channel()
{
    static NativeChannel *channel = [] {
        NativeChannel *c = &NativeChannel::instance();
        c->setIncomingHandler([](const QString &method, const NativeChannel::Arguments &) {
            return onHostCall(method);
        });
        return c;
    }();
    return *channel;
}

QCoro::Task<> NativeUtils::hardQuit()
{
    channel().invokeMethod(QStringLiteral("hardQuit"));
    co_return;
}

QCoro::Task<bool> NativeUtils::isGrantedAndroidStoragePermission()
{
    co_return true;
}

NativeChannel::Answer NativeUtils::onHostCall(const QString &method)
{
    if (method == QLatin1String("onSplashAdShow")) {
        QvPage::stopTouch().set(true);
        splashTimer() = Clock::current().start(kSplashCloseDelayMs, false,
                                               QCoreApplication::instance(), [] { closeSplash(); });
        return NativeChannel::Answer::success;
    }
    if (method == QLatin1String("onSplashAdClose")) {
        QvPage::stopTouch().set(false);
        closeSplash();
        return NativeChannel::Answer::success;
    }
    return NativeChannel::Answer::notImplemented;
}
