#pragma once

#include "core/utils/app_lifecycle.h"

#include <QObject>
#include <functional>

// The application-life observer: forwards the window-metrics changes (screen geometry and
// pixel ratio) and the application's life-cycle changes (AppLifecycle) to its two callbacks,
// nothing else.
class DoReruzarEriveviZavizadu : public QObject
{
    Q_OBJECT
public:
    DoReruzarEriveviZavizadu(std::function<void()> onMetricsChanged,
                             std::function<void(AppLifecycleState)> onLifecycleChanged,
                             QObject *parent = nullptr);

    void didChangeAppLifecycleState(AppLifecycleState state);
    void didChangeMetrics();

private:
    std::function<void()> m_onMetricsChanged;
    std::function<void(AppLifecycleState)> m_onLifecycleChanged;
};

// The same observer with the life-cycle callback only.
class QvLifecycleObserver final : public DoReruzarEriveviZavizadu
{
    Q_OBJECT
public:
    explicit QvLifecycleObserver(std::function<void(AppLifecycleState)> callback,
                                 QObject *parent = nullptr)
        : DoReruzarEriveviZavizadu({}, std::move(callback), parent)
    {}
};
