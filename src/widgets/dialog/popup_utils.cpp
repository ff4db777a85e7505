#include "widgets/dialog/popup_utils.h"

#include "core/utils/fix_bug_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QPointer>

namespace {
QPointer<QvPopupView> &open()
{
    static QPointer<QvPopupView> view;
    return view;
}
} // namespace

QCoro::Task<> PopupUtils::show(QWidget *context, QPointF position, QWidget *child)
{
    QPointer<QWidget> alive(context);
    QPointer<QWidget> content(child);
    co_await FixBugUtils::fixIpadIOS261AutoClosePopupOrDialog();
    Navigator *navigator = AppNavigation::navigator();
    if (!alive || !navigator || open()) {
        delete content.data();
        co_return;
    }
    auto *view = new QvPopupView(position, {}, content, navigator);
    navigator->insertOverlay(view);
    open() = view;
}

QCoro::Task<> PopupUtils::showList(QWidget *context, QList<QvPopupItem> items, QPointF position)
{
    co_await show(context, position, new QvListPopup(items));
}

void PopupUtils::dismiss()
{
    if (QvPopupView *view = open().data()) {
        open() = nullptr;
        view->hide();
        view->deleteLater();
    }
}

bool PopupUtils::isOpen()
{
    return !open().isNull();
}

QvPopupView *PopupUtils::openPopup()
{
    return open().data();
}
