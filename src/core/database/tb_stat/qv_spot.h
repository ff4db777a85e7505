#pragma once

#include <QString>

// One chart point: a label and an integer value. The store builds the statistics as lists of
// them and the chart controls draw them, so the type lives below both.
struct QvSpot
{
    QString label;
    qint64 value = 0;
    bool operator==(const QvSpot &) const = default;
};
