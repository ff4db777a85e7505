#include "features/editor/modules/history/history_page_logic.h"

#include "core/database/tb_history/history_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_workspace.h"
// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "features/editor/tag_page/tag_logic.h"

#include <QAbstractScrollArea>

HistoryPageLogic::HistoryPageLogic(QString articleId, QObject *parent)
    : QObject(parent)
    , m_workspace(EditorWorkspace::find())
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
    TagLogic *tab = m_workspace ? m_workspace->curTagLogic.get() : nullptr;
    // The writer may have switched tabs while the version was open: it is not put elsewhere.
    if (!tab || tab->articleId() != m_articleId)
        return false;
    // The body's own road: only the differing middle is replaced, saved at once and undone in
    // one step, so the text it replaces is never lost. The store may snapshot it as well.
    tab->setValue(false, text, {});
    ToastUtils::show(QStringLiteral("恢复成功"));
    return true;
}
