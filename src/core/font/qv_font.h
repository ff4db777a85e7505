#pragma once

#include <QString>

// A font file found on disk: its family name and the file's full path.
struct QvFont
{
    QString family;
    QString path;

    bool operator==(const QvFont &) const = default;
};
