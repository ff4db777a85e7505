#pragma once

#include <QString>
#include <functional>

// Short messages laid over the window. Core code shows toasts through this facade; the presenter
// that draws them over the window is a hook the composition root installs (a lower layer's test
// runs without one, and its toasts go nowhere). A new toast
// replaces the one on screen and every queued one at once; a failure to show one is ignored.
class ToastUtils
{
public:
    struct Presenter
    {
        std::function<void(const QString &text, int durationMs)> show;
        // Removes the toast on screen and every queued one.
        std::function<void()> clear;

        explicit operator bool() const { return show && clear; }
    };

    static void setPresenter(Presenter presenter);

    static void show(const QString &text) { showFor(text, showMs); }
    static void showShort(const QString &text) { showFor(text, shortMs); }
    static void showLong(const QString &text) { showFor(text, longMs); }
    static void clearToast();

    static constexpr int showMs = 2000;
    static constexpr int shortMs = 1000;
    static constexpr int longMs = 4000;

private:
    static void showFor(const QString &text, int durationMs);
};
