#include "widgets/qv_page_view.h"

#include <QResizeEvent>
#include <QWheelEvent>
#include <cmath>

void PreloadPageController::jumpToPage(int page)
{
    Q_ASSERT(m_view);
    if (m_view)
        m_view->jumpTo(page);
}

int PreloadPageController::page() const
{
    return m_view ? qRound(m_view->pageMetric()) : m_initialPage;
}

QvPageView *PreloadPageController::view() const
{
    return m_view.data();
}

QvPageView::QvPageView(const QList<QWidget *> &children, PreloadPageController &controller,
                       std::function<void(int)> onPageChanged, QWidget *parent)
    : QWidget(parent)
    , m_pages(children)
    , m_controller(controller)
    , m_onPageChanged(std::move(onPageChanged))
    , m_lastReported(controller.initialPage())
    , m_startPage(controller.initialPage())
{
    Q_ASSERT(!controller.m_view);
    controller.m_view = this;
    for (QWidget *page : std::as_const(m_pages))
        adopt(page);
    layoutPages();
}

void QvPageView::adopt(QWidget *page)
{
    if (!page)
        return;
    page->setParent(this);
    page->show();
}

void QvPageView::setPageWidget(int index, QWidget *page)
{
    Q_ASSERT(index >= 0 && index < m_pages.size() && !m_pages.at(index));
    if (index < 0 || index >= m_pages.size() || m_pages.at(index))
        return;
    m_pages[index] = page;
    adopt(page);
    layoutPages();
}

QvPageView::~QvPageView()
{
    if (m_controller.m_view == this)
        m_controller.m_view = nullptr;
}

qreal QvPageView::pageMetric() const
{
    if (m_viewport <= 0)
        return m_startPage;
    const qreal maxExtent = qMax<qreal>(0, (m_pages.size() - 1) * m_viewport);
    const qreal clamped = qBound<qreal>(0, m_pixels, maxExtent);
    return qMax<qreal>(0, clamped) / qMax<qreal>(1, m_viewport);
}

void QvPageView::jumpTo(int page)
{
    if (m_viewport <= 0) {
        // Not laid out yet: the page to use once the viewport is known.
        m_startPage = page;
        m_pixels = 0;
        const int rounded = page;
        if (rounded != m_lastReported) {
            m_lastReported = rounded;
            if (m_onPageChanged)
                m_onPageChanged(rounded);
        }
        return;
    }
    setPixels(page * m_viewport);
}

void QvPageView::setPixels(qreal pixels)
{
    const qreal maxExtent = qMax<qreal>(0, (m_pages.size() - 1) * m_viewport);
    pixels = qBound<qreal>(0, pixels, maxExtent);
    if (pixels == m_pixels)
        return;
    m_pixels = pixels;
    layoutPages();
    const int page = qRound(pageMetric());
    if (page != m_lastReported) {
        m_lastReported = page;
        if (m_onPageChanged)
            m_onPageChanged(page);
    }
}

void QvPageView::layoutPages()
{
    const int w = width();
    const int h = height();
    const int offset = qRound(m_pixels);
    for (int i = 0; i < m_pages.size(); ++i) {
        if (QWidget *page = m_pages.at(i))
            page->setGeometry(i * w - offset, 0, w, h);
    }
}

void QvPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal old = m_viewport;
    // The page to keep: the start page until the first real layout, else the page in view.
    const qreal keep = old <= 0 ? m_startPage : qMax<qreal>(0, m_pixels) / qMax<qreal>(1, old);
    m_viewport = event->size().width();
    m_pixels = keep * m_viewport;
    layoutPages();
}

void QvPageView::wheelEvent(QWheelEvent *event)
{
    // Never scrollable by the user; the wheel goes on to the parents.
    event->ignore();
}
