#pragma once

#include <QObject>

// Drives the reader's page view: the page position (fractional while a page is being turned)
// and jumps without animation. Initial page 0; a page view attached to it keeps its page.
class ReaderPageController final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    qreal page() const { return m_page; }
    // Moves to page at once, ending any turn or settling in progress.
    void jumpToPage(int page);
    // The page view reports where the pages stand.
    void setPage(qreal page);

Q_SIGNALS:
    // Every change of page(), whole or fractional.
    void pageChanged(qreal page);
    // A jump was asked for; the page view stops its settling.
    void jumped();

private:
    qreal m_page = 0;
};
