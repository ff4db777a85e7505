#pragma once

#include <deque>
#include <functional>
#include <vector>

// The undo stack of one editor tab. Each step is a pair of actions; the step's forward action
// runs when it is added and again on redo. While busy() is true the stack is running one of its
// own actions, and the owner must not record the resulting change as a new step.
class UndoUtils
{
public:
    using Action = std::function<void()>;

    explicit UndoUtils(int limit = defaultLimit);

    // Records a step and runs execute at once; the redo list is emptied and, beyond the limit,
    // the oldest step is dropped.
    void add(Action execute, Action undo);
    // Undoes the newest step, or shows the toast "无可撤销的操作" (1 s) when there is none.
    void undo();
    // Redoes the newest undone step, or shows the toast "无可重做的操作" (1 s).
    void redo();

    bool busy() const { return m_busy; }
    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    void clear();

    static constexpr int defaultLimit = 50;

private:
    struct Step
    {
        Action execute;
        Action undo;
    };

    int m_limit;
    bool m_busy = false;
    std::deque<Step> m_done;
    std::vector<Step> m_undone;
};
