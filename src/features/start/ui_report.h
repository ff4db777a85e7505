#pragma once

#include <QByteArray>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>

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

// "<what> at <x> <y>": a point of widget, in its own coordinates, on the screen.
inline void point(const QString &what, const QWidget *widget, QPoint local)
{
    if (!enabled() || !widget)
        return;
    const QPoint at = widget->mapToGlobal(local);
    line(QStringLiteral("%1 at %2 %3").arg(what).arg(at.x()).arg(at.y()));
}

// Runs report once, when widget is painted for the first time: by then its window is on the
// screen where the window manager put it and the widget is laid out, so a test can click
// where it reports. Does nothing while diagnostics are off.
inline void atFirstPaint(QWidget *widget, std::function<void()> report)
{
    class Watch final : public QObject
    {
    public:
        Watch(QWidget *widget, std::function<void()> report)
            : QObject(widget)
            , m_report(std::move(report))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !m_done) {
                m_done = true;
                m_report();
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_report;
        bool m_done = false;
    };
    if (enabled() && widget)
        new Watch(widget, std::move(report));
}

// Reports position(what, widget) once, when the widget is painted for the first time.
inline void positionAtFirstPaint(const QString &what, QWidget *widget)
{
    atFirstPaint(widget, [what, widget] { position(what, widget); });
}
} // namespace UiReport
