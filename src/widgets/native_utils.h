#pragma once

#include "platform/native_channel.h"

#include <QCoroTask>

// The application's side of the channel "qv_channel" to the native host. UI thread only.
class NativeUtils final
{
public:
    NativeUtils() = delete;

    // The channel; its handler for the host's calls is registered on first use.
    static NativeChannel &channel();

    // Asks the host to end the process ("hardQuit", no arguments).
    static QCoro::Task<> hardQuit();

    // The desktop build needs no storage permission: always granted.
    static QCoro::Task<bool> isGrantedAndroidStoragePermission();

    // The host's calls: "onSplashAdShow" blocks every page's touches (QvPage::stopTouch) and,
    // 200 ms later, closes the splash; "onSplashAdClose" unblocks them and closes the splash.
    // Any other method is not implemented. The desktop has no splash to close.
    static NativeChannel::Answer onHostCall(const QString &method);

    static constexpr int kSplashCloseDelayMs = 200;
};
