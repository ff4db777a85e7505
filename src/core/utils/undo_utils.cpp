#include "core/utils/undo_utils.h"

#include "core/utils/toast_utils.h"

namespace {
// Clears the busy flag however the action ends.
class BusyScope
{
public:
    explicit BusyScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~BusyScope() { m_flag = false; }

private:
    bool &m_flag;
};
} // namespace

UndoUtils::UndoUtils(int limit)
    : m_limit(limit > 0 ? limit : defaultLimit)
{}

void UndoUtils::add(Action execute, Action undo)
{
    BusyScope scope(m_busy);
    m_undone.clear();
    m_done.push_back(Step{std::move(execute), std::move(undo)});
    while (static_cast<int>(m_done.size()) > m_limit)
        m_done.pop_front();
    if (m_done.back().execute)
        m_done.back().execute();
}

void UndoUtils::undo()
{
    BusyScope scope(m_busy);
    if (m_done.empty()) {
        ToastUtils::showShort(QStringLiteral("无可撤销的操作"));
        return;
    }
    Step step = std::move(m_done.back());
    m_done.pop_back();
    if (step.undo)
        step.undo();
    m_undone.push_back(std::move(step));
}

void UndoUtils::redo()
{
    BusyScope scope(m_busy);
    if (m_undone.empty()) {
        ToastUtils::showShort(QStringLiteral("无可重做的操作"));
        return;
    }
    Step step = std::move(m_undone.back());
    m_undone.pop_back();
    if (step.execute)
        step.execute();
    m_done.push_back(std::move(step));
}

void UndoUtils::clear()
{
    m_done.clear();
    m_undone.clear();
}
