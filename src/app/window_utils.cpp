#include "app/window_utils.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>
#include <cmath>

namespace {
// One turn of the event loop: the window can be shown once the loop runs.
QCoro::Task<> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}
} // namespace

QCoro::Task<> WindowUtils::init()
{
    if (AppWindowControl *window = AppHost::windowControl())
        window->setPreventClose(true);
    unawaited(readyToShow());
    co_return;
}

QCoro::Task<> WindowUtils::readyToShow()
{
    const QSize size = getSaveStateSize();
    const bool full = getSaveStateIsFull();
    co_await nextTurn();
    AppWindowControl *window = AppHost::windowControl();
    if (!window)
        co_return;
    window->setTitleBarHidden();
    if (window->isFullScreen())
        window->setFullScreen(false);
    else if (window->isMaximized())
        window->unmaximize();
    else if (window->isMinimized())
        window->restore();
    window->setSize(size);
    window->center();
    window->setMinimumSize(kMinimumSize);
    window->setFullScreen(full);
    if (getSaveStateIsMax())
        window->maximize();
    window->show();
    window->focus();
}

QSize WindowUtils::getSaveStateSize()
{
    const double width =
        KvStore::getDouble(SettingKeys::spWindowWidth.key, SettingKeys::spWindowWidth.defaultValue);
    const double height = KvStore::getDouble(SettingKeys::spWindowHeight.key,
                                             SettingKeys::spWindowHeight.defaultValue);
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

bool WindowUtils::getSaveStateIsMax()
{
    return KvStore::getBool(SettingKeys::spWindowIsMax.key,
                            SettingKeys::spWindowIsMax.defaultValue);
}

bool WindowUtils::getSaveStateIsFull()
{
    return KvStore::getBool(SettingKeys::spWindowIsFull.key,
                            SettingKeys::spWindowIsFull.defaultValue);
}

QCoro::Task<> WindowUtils::saveStateSize()
{
    AppWindowControl *window = AppHost::windowControl();
    if (!window)
        co_return;
    const QSize size = window->size();
    // Showing the window resizes it to the size just read; a drag resizes it many times.
    if (size == getSaveStateSize())
        co_return;
    KvStore::putDouble(SettingKeys::spWindowWidth.key, size.width());
    KvStore::putDouble(SettingKeys::spWindowHeight.key, size.height());
}

void WindowUtils::saveStateIsMax(bool value)
{
    KvStore::putBool(SettingKeys::spWindowIsMax.key, value);
}

void WindowUtils::saveStateIsFull(bool value)
{
    KvStore::putBool(SettingKeys::spWindowIsFull.key, value);
}
