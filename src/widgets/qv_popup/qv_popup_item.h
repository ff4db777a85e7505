#pragma once

#include <QString>
#include <functional>

// One row of a context menu.
struct QvPopupItem
{
    QString title;
    // Asset path, "" for none; ".svg" is drawn as a vector picture, anything else as a picture.
    QString icon;
    std::function<void()> onTap;
    bool danger = false;
    bool enabled = true;
    bool dividerAfter = false;
};
