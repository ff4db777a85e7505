#include "features/reader/widgets/reader_page_view.h"

#include "features/reader/widgets/reader_page_controller.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// The moving page's shadow: 0x22000000 at its left edge fading to transparent.
class ShadowStrip final : public QWidget
{
public:
    explicit ShadowStrip(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor::fromRgba(0x22000000));
        gradient.setColorAt(1, QColor::fromRgba(0x00000000));
        painter.fillRect(rect(), gradient);
    }
};

// A mouse moving less than this is still a tap.
constexpr qreal kDragSlop = 2;
// Only the last stretch of a drag tells how fast it was let go.
constexpr qint64 kVelocityWindowMs = 100;

} // namespace

ReaderPageView::ReaderPageView(ReaderPageController &controller, ItemFactory factory,
                               QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_factory(std::move(factory))
    , m_shadow(new ShadowStrip(this))
{
    m_shadow->hide();
    m_frames.setTimerType(Qt::PreciseTimer);
    m_frames.setInterval(8);
    connect(&m_frames, &QTimer::timeout, this, &ReaderPageView::settleFrame);
    connect(&m_controller, &ReaderPageController::pageChanged, this, &ReaderPageView::place);
    connect(&m_controller, &ReaderPageController::jumped, this, [this] {
        stopSettling();
        // A drag goes on from where the jump put the pages.
        if (m_dragging) {
            m_pressX = mapFromGlobal(QCursor::pos()).x();
            m_dragStartPixels = m_controller.page() * width();
        }
    });
}

void ReaderPageView::setPageCount(int count)
{
    for (QWidget *item : std::as_const(m_items))
        delete item;
    m_items.clear();
    m_count = count;
    place();
}

QWidget *ReaderPageView::ensureItem(int index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    QWidget *&item = m_items[index];
    if (!item) {
        item = m_factory(index, this);
        item->setAttribute(Qt::WA_TransparentForMouseEvents);
        item->setGeometry(0, 0, width(), height());
    }
    return item;
}

void ReaderPageView::place()
{
    const qreal p = qBound<qreal>(0, m_controller.page(), qMax(0, m_count - 1));
    const int first = int(std::floor(p));
    const qreal turned = p - first;
    const bool turning = turned > 1e-9;

    // Pages far from the turn go away (their clocks with them).
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it.key() < first - 1 || it.key() > first + 2) {
            delete it.value();
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    QWidget *moving = ensureItem(first);
    QWidget *still = turning ? ensureItem(first + 1) : nullptr;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.value() != moving && it.value() != still)
            it.value()->hide();
    }
    if (still) {
        still->move(0, 0);
        still->show();
        still->raise();
        const int edge = int(std::lround((1 - turned) * width()));
        m_shadow->setGeometry(edge, 0, kShadowWidth, height());
        m_shadow->show();
        m_shadow->raise();
    } else {
        m_shadow->hide();
    }
    if (moving) {
        moving->move(int(std::lround(-turned * width())), 0);
        moving->show();
        moving->raise();
    }
}

void ReaderPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *item : std::as_const(m_items))
        item->resize(size());
    place();
}

void ReaderPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press catches a settling page where it stands.
    stopSettling();
    m_pressed = true;
    m_dragging = false;
    m_pressX = event->position().x();
    m_dragStartPixels = m_controller.page() * width();
    m_dragClock.start();
    m_samples = {{0, m_pressX}};
}

void ReaderPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const qreal x = event->position().x();
    if (!m_dragging && std::abs(x - m_pressX) > kDragSlop)
        m_dragging = true;
    if (!m_dragging)
        return;
    const qint64 now = m_dragClock.elapsed();
    m_samples.append({now, x});
    while (m_samples.size() > 2 && now - m_samples.first().ms > kVelocityWindowMs)
        m_samples.removeFirst();
    const qreal pixels =
        CustomPageViewScrollPhysics::clamp(m_dragStartPixels - (x - m_pressX), width(), m_count);
    if (width() > 0)
        m_controller.setPage(pixels / width());
}

void ReaderPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging) {
        const int index = int(std::lround(m_controller.page()));
        if (QWidget *shown = item(index))
            Q_EMIT tapped(index, shown->mapFrom(this, event->position().toPoint()));
        return;
    }
    m_dragging = false;
    m_samples.append({m_dragClock.elapsed(), event->position().x()});
    startSettling(-releaseVelocity());
}

qreal ReaderPageView::releaseVelocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const Sample &last = m_samples.last();
    for (const Sample &sample : m_samples) {
        if (last.ms - sample.ms <= kVelocityWindowMs && last.ms > sample.ms)
            return (last.x - sample.x) * 1000.0 / qreal(last.ms - sample.ms);
    }
    return 0;
}

void ReaderPageView::startSettling(qreal velocity)
{
    const qreal pixels = m_controller.page() * width();
    m_target = CustomPageViewScrollPhysics::targetPage(pixels, velocity, width(), m_count);
    m_spring = CustomPageViewScrollPhysics::settle(pixels, m_target * qreal(width()), velocity);
    m_settleClock.start();
    m_frames.start();
    settleFrame();
}

void ReaderPageView::settleFrame()
{
    if (!m_spring)
        return;
    const qreal t = m_settleClock.nsecsElapsed() / 1e9;
    if (m_spring->isDone(t) || width() <= 0) {
        const int target = m_target;
        stopSettling();
        m_controller.setPage(target);
        Q_EMIT settled(target);
        return;
    }
    const qreal pixels = CustomPageViewScrollPhysics::clamp(m_spring->x(t), width(), m_count);
    m_controller.setPage(pixels / width());
}

void ReaderPageView::stopSettling()
{
    m_frames.stop();
    m_spring.reset();
}
