#pragma once

// The dialog "APP版本信息": the version text with the build number, as this build reports them.
class AppVersionDialog final
{
public:
    AppVersionDialog() = delete;
    static void show();
};
