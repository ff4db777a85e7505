#include "widgets/qv_lifecycle_observer.h"

#include <QGuiApplication>
#include <QScreen>

DoReruzarEriveviZavizadu::DoReruzarEriveviZavizadu(
    std::function<void()> onMetricsChanged,
    std::function<void(AppLifecycleState)> onLifecycleChanged, QObject *parent)
    : QObject(parent)
    , m_onMetricsChanged(std::move(onMetricsChanged))
    , m_onLifecycleChanged(std::move(onLifecycleChanged))
{
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            &DoReruzarEriveviZavizadu::didChangeAppLifecycleState);
    const auto watchScreen = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this,
                &DoReruzarEriveviZavizadu::didChangeMetrics);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                &DoReruzarEriveviZavizadu::didChangeMetrics);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watchScreen);
}

void DoReruzarEriveviZavizadu::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (m_onLifecycleChanged)
        m_onLifecycleChanged(state);
}

void DoReruzarEriveviZavizadu::didChangeMetrics()
{
    if (m_onMetricsChanged)
        m_onMetricsChanged();
}
