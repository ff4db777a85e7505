#pragma once

#include <QString>

// One choice of a volume drop-down: the volume's id ("" for "未分卷") and the text shown.
struct DropDownItem
{
    QString id;
    QString name;
    bool operator==(const DropDownItem &) const = default;

    static DropDownItem noVolume() { return {QString(), QStringLiteral("未分卷")}; }
};
