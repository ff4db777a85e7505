#include "features/editor/modules/history/history_page_logic.h"

#include "core/database/tb_history/history_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"

HistoryPageLogic::HistoryPageLogic(QString articleId, QObject *parent)
    : QObject(parent)
    , m_articleId(std::move(articleId))
{
    unawaited(loadData());
}

QCoro::Task<> HistoryPageLogic::loadData()
{
    const CoroGuard alive(this);
    QList<History> list = co_await HistoryHelper::queryBriefList(m_articleId);
    if (!alive)
        co_return;
    histories.set(std::move(list));
}

QCoro::Task<std::optional<QString>> HistoryPageLogic::loadText(History history)
{
    co_return co_await HistoryHelper::queryText(history.id);
}

bool HistoryPageLogic::recovery(const QString &text)
{
    Q_UNUSED(text)
    // Connected to the open book's current tab once the tab controller exists.
    return false;
}
