#pragma once

#include <QString>
#include <functional>

// One entry of the editor title bar: an action with its label and icon, a separator, or the
// sync entry.
struct EditorTitleMenuItem
{
    QString label;
    QString icon;
    std::function<void()> onTap;
    bool isDivider = false;
    bool isSync = false;

    static EditorTitleMenuItem item(QString label, QString icon, std::function<void()> onTap)
    {
        return {std::move(label), std::move(icon), std::move(onTap), false, false};
    }
    static EditorTitleMenuItem divider()
    {
        return {{}, {}, [] {}, true, false};
    }
    static EditorTitleMenuItem sync(std::function<void()> onTap)
    {
        return {QStringLiteral("同步"), QStringLiteral("assets/icons/ic_editor_sync.svg"),
                std::move(onTap), false, true};
    }
};
