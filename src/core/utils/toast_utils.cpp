#include "core/utils/toast_utils.h"

namespace {
ToastUtils::Presenter &presenter()
{
    static ToastUtils::Presenter instance;
    return instance;
}
} // namespace

void ToastUtils::setPresenter(Presenter value)
{
    presenter() = std::move(value);
}

void ToastUtils::clearToast()
{
    try {
        if (presenter().clear)
            presenter().clear();
    } catch (...) {
    }
}

void ToastUtils::showFor(const QString &text, int durationMs)
{
    clearToast();
    try {
        if (presenter().show)
            presenter().show(text, durationMs);
    } catch (...) {
    }
}
