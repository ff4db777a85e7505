#pragma once

#include <QtGlobal>
#include <vector>

// Running totals over a list of non-negative values (a Fenwick tree): the total before an
// entry, a change of one entry and the entry that holds a given total, each in O(log n). A
// long chapter's paragraph heights live here, so that finding where a paragraph starts, or
// which paragraph lies at a height, never walks the paragraphs above it.
class PrefixSums
{
public:
    int size() const { return int(m_values.size()); }
    qint64 at(int index) const { return m_values[size_t(index)]; }
    qint64 total() const { return m_total; }
    // The sum of the entries before index (0 <= index <= size()).
    qint64 before(int index) const;
    void set(int index, qint64 value);
    // Replaces count entries from index with added zeros.
    void splice(int index, int count, int added);
    void assignZeros(int count);
    // The entry that covers sum (its running total before it at most sum, after it more): zero
    // entries never cover anything. size() - 1 from the total on, 0 when empty.
    int indexAt(qint64 sum) const;

private:
    void rebuild();

    std::vector<qint64> m_values;
    // m_tree[i] is the sum of the values (i - lowbit(i), i], 1-based.
    std::vector<qint64> m_tree;
    qint64 m_total = 0;
};
