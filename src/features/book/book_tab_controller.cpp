#include "features/book/book_tab_controller.h"

#include <algorithm>
#include <cmath>

BookTabController::BookTabController(int length, int initialIndex, QObject *parent)
    : QObject(parent)
    , m_length(std::max(length, 0))
{
    m_index = clampIndex(initialIndex);
    m_value = m_index;
}

int BookTabController::clampIndex(int index) const
{
    return m_length == 0 ? 0 : std::clamp(index, 0, m_length - 1);
}

void BookTabController::animateTo(int index)
{
    const int next = clampIndex(index);
    if (next == m_index && m_value == next)
        return;
    m_index = next;
    m_indexIsChanging = true;
    Q_EMIT ticked();
    // Duration zero: the change is over as soon as it started.
    m_value = next;
    m_indexIsChanging = false;
    Q_EMIT ticked();
}

void BookTabController::setOffsetValue(double value)
{
    if (m_length == 0)
        return;
    m_value = std::clamp(value, 0.0, double(m_length - 1));
    Q_EMIT ticked();
}

void BookTabController::settle()
{
    animateTo(int(std::lround(m_value)));
}

int BookTabController::selectedIndex() const
{
    if (m_indexIsChanging)
        return m_index;
    return clampIndex(int(std::lround(m_value)));
}
