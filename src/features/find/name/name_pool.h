#pragma once

#include <QList>
#include <QStringList>

// One pool of name parts and its share of the draws in a list of several pools. Pools are
// loaded once and never change; lists refer to them, so no run copies a pool.
struct NamePool
{
    int weight = 1;
    QStringList names;
};

// An ordered list of pools: the order decides which pool a weighted draw lands in.
using NamePoolList = QList<const NamePool *>;
