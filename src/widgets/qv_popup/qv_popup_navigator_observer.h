#pragma once

#include "widgets/navigator/navigator_observer.h"

// Closes the open popup whenever a route leaves the navigator. Pushes leave it open.
class QvPopupNavigatorObserver final : public NavigatorObserver
{
public:
    void didPop(Route *route, Route *previous) override;
    void didRemove(Route *route, Route *previous) override;
};
