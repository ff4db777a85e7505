#include "core/utils/frame_utils.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QEvent>
#include <QTimer>

namespace {
// Watches the application's events only while someone waits for a frame: a window's
// UpdateRequest is its paint and flush, and a zero timer started inside it fires once that
// has run to its end.
class FrameWatcher final : public QObject
{
    Q_OBJECT
public:
    static FrameWatcher &instance()
    {
        static FrameWatcher *watcher = new FrameWatcher(QCoreApplication::instance());
        return *watcher;
    }

    void wait()
    {
        if (m_waiting++ == 0)
            QCoreApplication::instance()->installEventFilter(this);
    }
    void done()
    {
        if (--m_waiting == 0)
            QCoreApplication::instance()->removeEventFilter(this);
    }

Q_SIGNALS:
    void frameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                Q_EMIT frameShown();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    int m_waiting = 0;
    bool m_pending = false;
};

// One wait: ends at the first frame or at its limit, whichever comes first.
class FrameWait final : public QObject
{
    Q_OBJECT
public:
    explicit FrameWait(int limitMs)
    {
        FrameWatcher &watcher = FrameWatcher::instance();
        watcher.wait();
        connect(&watcher, &FrameWatcher::frameShown, this, &FrameWait::finish);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, &FrameWait::finish);
        m_limit.start(limitMs);
    }

Q_SIGNALS:
    void finished();

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        m_limit.stop();
        disconnect(&FrameWatcher::instance(), nullptr, this, nullptr);
        FrameWatcher::instance().done();
        Q_EMIT finished();
    }

    QTimer m_limit;
    bool m_done = false;
};
} // namespace

QCoro::Task<> FrameUtils::afterNextFrame(int limitMs)
{
    if (!QCoreApplication::instance())
        co_return;
    auto *wait = new FrameWait(limitMs);
    co_await qCoro(wait, &FrameWait::finished);
    // Not deleted when it finishes: the awaiter hears the signal through a queued call, which
    // a deletion before it arrives (a nested loop's deferred deletes) would drop for good.
    wait->deleteLater();
}

#include "frame_utils.moc"
