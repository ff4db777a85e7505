#pragma once

#include <QString>

class QvWebEngine;

// Finds and loads the web-engine plugin (see qv_web_engine.h) on first use: in the folder set
// with setPluginFolder, then beside the executable. Never looks in the working folder or on
// Qt's plugin path, so no other library is taken for it.
class QvWebEngineLoader final
{
public:
    QvWebEngineLoader() = delete;

    // The engine, loading the plugin on the first call; nullptr when it is missing or cannot
    // be loaded, with the reason in the error log. A failed load is tried again on the next
    // call, so a plugin put in place later is found without a restart.
    static QvWebEngine *engine();
    // Whether the plugin is in the process (nothing loads it here).
    static bool loaded();
    // A folder looked in before the executable's own; "" for none.
    static void setPluginFolder(const QString &folder);

    // The plugin's base name: "libqv_web_engine.so" on Linux, "qv_web_engine.dll" on Windows.
    static constexpr const char *pluginName = "qv_web_engine";
};
