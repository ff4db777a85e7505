#include "widgets/qv_text_field/prefix_sums.h"

#include <algorithm>

qint64 PrefixSums::before(int index) const
{
    qint64 sum = 0;
    for (int i = qBound(0, index, size()); i > 0; i -= i & -i)
        sum += m_tree[size_t(i)];
    return sum;
}

void PrefixSums::set(int index, qint64 value)
{
    const qint64 delta = value - m_values[size_t(index)];
    if (delta == 0)
        return;
    m_values[size_t(index)] = value;
    m_total += delta;
    for (int i = index + 1; i <= size(); i += i & -i)
        m_tree[size_t(i)] += delta;
}

void PrefixSums::splice(int index, int count, int added)
{
    index = qBound(0, index, size());
    count = qBound(0, count, size() - index);
    if (count == 0 && added == 0)
        return;
    const auto at = m_values.begin() + index;
    m_values.insert(m_values.erase(at, at + count), size_t(qMax(0, added)), qint64(0));
    rebuild();
}

void PrefixSums::assignZeros(int count)
{
    m_values.assign(size_t(qMax(0, count)), 0);
    rebuild();
}

int PrefixSums::indexAt(qint64 sum) const
{
    if (m_values.empty())
        return 0;
    // Descends the tree for the longest prefix whose total stays at most sum.
    int index = 0;
    int step = 1;
    while (step * 2 <= size())
        step *= 2;
    qint64 left = sum;
    for (; step > 0; step /= 2) {
        const int next = index + step;
        if (next <= size() && m_tree[size_t(next)] <= left) {
            index = next;
            left -= m_tree[size_t(next)];
        }
    }
    // The first index entries total at most sum, zeros included: the entry after them is the
    // first to reach past it.
    return qMin(index, size() - 1);
}

void PrefixSums::rebuild()
{
    const size_t n = m_values.size();
    m_tree.assign(n + 1, 0);
    m_total = 0;
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_values[i - 1];
        m_total += m_values[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}
