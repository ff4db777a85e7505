#include "core/screen/keyboard_utils.h"

#include "core/setting/setting_utils.h"
#include "core/utils/screen_utils.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr double kSoftKeyboardMin = 50;

// The observer lives as long as the application; the watchers are tied to it.
QObject *observer()
{
    static QObject *object = new QObject(QCoreApplication::instance());
    return object;
}

void scheduleMeasure()
{
    // After the next frame, as the metrics of a frame settle only then.
    QTimer::singleShot(0, observer(), [] {
        KeyboardUtils::measure(KeyboardUtils::bottomPadding().get(),
                               KeyboardUtils::bottomInset().get());
    });
}
} // namespace

Observable<double> &KeyboardUtils::height()
{
    static Observable<double> value{0.0};
    return value;
}

Observable<KeyboardState> &KeyboardUtils::state()
{
    static Observable<KeyboardState> value{KeyboardState::hide};
    return value;
}

Observable<double> &KeyboardUtils::bottomPadding()
{
    static Observable<double> value{0.0};
    return value;
}

Observable<double> &KeyboardUtils::bottomInset()
{
    static Observable<double> value{0.0};
    return value;
}

void KeyboardUtils::init()
{
    static bool done = false;
    // Unchanged on most starts: an equal write would still sync a fresh journal to the disk
    // before the first frame.
    if (SettingUtils::navHeight().getValue() != bottomPadding().get())
        SettingUtils::navHeight().setValue(bottomPadding().get());
    if (done)
        return;
    done = true;
    QObject *context = observer();
    ScreenUtils::screenSize().watch(context, [] { scheduleMeasure(); });
    bottomPadding().watch(context, [] { scheduleMeasure(); });
    bottomInset().watch(context, [] { scheduleMeasure(); });
}

void KeyboardUtils::measure(double padding, double inset)
{
    SettingUtils::navHeight().setValue(padding > 0 ? padding + inset : 0.0);
    state().set(inset >= kSoftKeyboardMin ? KeyboardState::showSoftKeyboard : KeyboardState::hide);
    height().set(inset);
}
