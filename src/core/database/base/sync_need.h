#pragma once

#include "core/utils/observable.h"

#include <functional>

// "The library changed, a sync is needed": the one flag every writer of the library sets, here
// below the store so that the store's own operations, the screens and the sync engine all call
// the same owner. How a silent run is started comes from the sync engine above the store,
// through a hook. UI thread only.
class SyncNeed final
{
public:
    SyncNeed() = delete;

    // True while local changes wait to be pushed.
    static Observable<bool> &isNeedSync();
    // Marks that the library changed; with now also starts a silent run without waiting.
    static void modifySync(bool now);

    // How modifySync(true) starts a silent run: the sync engine's, installed by the composition
    // root. Without one (a store test) only the flag is set.
    using Runner = std::function<void()>;
    static void setRunner(Runner runner);
};
