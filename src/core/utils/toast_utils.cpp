#include "core/utils/toast_utils.h"

#include "core/utils/hook.h"

namespace {
Hook<ToastUtils::Presenter> g_presenter("ToastUtils::presenter");
} // namespace

void ToastUtils::setPresenter(Presenter value)
{
    g_presenter.install(std::move(value));
}

void ToastUtils::clearToast()
{
    try {
        if (const Presenter &presenter = g_presenter.get())
            presenter.clear();
    } catch (...) {
    }
}

void ToastUtils::showFor(const QString &text, int durationMs)
{
    clearToast();
    try {
        if (const Presenter &presenter = g_presenter.get())
            presenter.show(text, durationMs);
    } catch (...) {
    }
}
