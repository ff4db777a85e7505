#include "features/reader/widgets/reader_page_controller.h"

void ReaderPageController::jumpToPage(int page)
{
    Q_EMIT jumped();
    setPage(page);
}

void ReaderPageController::setPage(qreal page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged(page);
}
