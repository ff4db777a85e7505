#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdio>

// Diagnostics for the whole-application smoke test and start-up timing: one line on stderr per
// event, only while QV_REPORT_UI_EVENTS is set. Reports where a control lies on the screen so
// that a test can click it with real input.
namespace UiReport {
inline bool enabled()
{
    static const bool on = qEnvironmentVariableIsSet("QV_REPORT_UI_EVENTS");
    return on;
}

inline void line(const QString &text)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "qv-ui: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// "<what> at <x> <y>": the centre of widget in screen coordinates.
inline void position(const QString &what, const QWidget *widget)
{
    if (!enabled() || !widget)
        return;
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    line(QStringLiteral("%1 at %2 %3").arg(what).arg(centre.x()).arg(centre.y()));
}
} // namespace UiReport
