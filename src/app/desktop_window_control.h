#pragma once

#include "core/utils/app_host.h"

// The application's life over the real top-level window (through WindowController).
class DesktopWindowControl final : public AppWindowControl
{
public:
    void setPreventClose(bool prevent) override;
    void destroy() override;
    QSize size() const override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullScreen() const override;
    void maximize() override;
    void unmaximize() override;
    void restore() override;
    void setFullScreen(bool fullScreen) override;
    void setTitleBarHidden() override;
    void setSize(const QSize &size) override;
    void center() override;
    void setMinimumSize(const QSize &size) override;
    void show() override;
    void focus() override;
};
