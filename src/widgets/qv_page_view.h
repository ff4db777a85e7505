#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QvPageView;

// Drives a QvPageView: pages change only through jumpToPage (the writer cannot swipe or
// scroll between them).
class PreloadPageController
{
public:
    explicit PreloadPageController(int initialPage = 0, bool keepPage = true)
        : m_initialPage(initialPage)
        , m_keepPage(keepPage)
    {}

    int initialPage() const { return m_initialPage; }
    bool keepPage() const { return m_keepPage; }
    static constexpr qreal viewportFraction = 1.0;

    // Jumps without animation; requires exactly one attached page view.
    void jumpToPage(int page);
    // The page shown, rounded; the initial page before a view is attached.
    int page() const;
    QvPageView *view() const;

private:
    friend class QvPageView;
    int m_initialPage;
    bool m_keepPage;
    QPointer<QvPageView> m_view;
};

// A horizontal page view of fixed pages, each the full viewport. Every page given is laid out at
// once (so a neighbour is ready before it is shown, which covers the two preloaded on either
// side); a page given as null is not built yet and shows nothing until setPageWidget() gives
// it. Dragging and the wheel never move the view; onPageChanged hears of a change of the
// rounded page only, never of scrollables inside the pages. A resize keeps the shown page.
class QvPageView : public QWidget
{
    Q_OBJECT
public:
    QvPageView(const QList<QWidget *> &children, PreloadPageController &controller,
               std::function<void(int)> onPageChanged, QWidget *parent = nullptr);
    ~QvPageView() override;

    static constexpr int preloadPagesCount = 2;

    // The scroll offset in pixels and the page it amounts to.
    qreal pixels() const { return m_pixels; }
    qreal pageMetric() const;
    int lastReportedPage() const { return m_lastReported; }
    QWidget *pageWidget(int index) const { return m_pages.value(index); }
    // Puts page at index (taking it as a child), in place of a page not built yet.
    void setPageWidget(int index, QWidget *page);
    int pageCount() const { return static_cast<int>(m_pages.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class PreloadPageController;
    void jumpTo(int page);
    void setPixels(qreal pixels);
    void layoutPages();
    void adopt(QWidget *page);

    QList<QWidget *> m_pages;
    PreloadPageController &m_controller;
    std::function<void(int)> m_onPageChanged;
    qreal m_pixels = 0;
    qreal m_viewport = 0;
    int m_lastReported;
    qreal m_startPage;
};
