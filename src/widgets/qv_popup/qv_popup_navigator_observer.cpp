#include "widgets/qv_popup/qv_popup_navigator_observer.h"

#include "widgets/dialog/popup_utils.h"

void QvPopupNavigatorObserver::didPop(Route *, Route *)
{
    PopupUtils::dismiss();
}

void QvPopupNavigatorObserver::didRemove(Route *, Route *)
{
    PopupUtils::dismiss();
}
