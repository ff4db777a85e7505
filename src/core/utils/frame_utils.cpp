#include "core/utils/frame_utils.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QEvent>
#include <QTimer>

namespace {
// One wait: ends at the first frame or at its limit, whichever comes first. It watches the
// application's events only while it lives: a window's UpdateRequest is its paint and flush,
// and a zero timer started inside it fires once that has run to its end.
class FrameWait final : public QObject
{
    Q_OBJECT
public:
    explicit FrameWait(int limitMs)
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, &FrameWait::finish);
        m_limit.start(limitMs);
    }

Q_SIGNALS:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && !m_done)
            QTimer::singleShot(0, this, &FrameWait::finish);
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        m_limit.stop();
        QCoreApplication::instance()->removeEventFilter(this);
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
