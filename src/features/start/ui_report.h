#pragma once

#include <QByteArray>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdio>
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

// Reports position(what, widget) once, when the widget is painted for the first time: by then
// its window is on the screen where the window manager put it and the widget is laid out, so a
// test can click there. Does nothing while diagnostics are off.
inline void positionAtFirstPaint(const QString &what, QWidget *widget)
{
    class Watch final : public QObject
    {
    public:
        Watch(QString what, QWidget *widget)
            : QObject(widget)
            , m_what(std::move(what))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !m_done) {
                m_done = true;
                position(m_what, static_cast<QWidget *>(watched));
                deleteLater();
            }
            return false;
        }

    private:
        QString m_what;
        bool m_done = false;
    };
    if (enabled() && widget)
        new Watch(what, widget);
}
} // namespace UiReport
