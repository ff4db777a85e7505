#pragma once

#include "core/enums/editor_right_area_type.h"

#include <QString>
#include <functional>

class QWidget;

// The editor window's right side panel: which kind is open (the setting "editorRightAreaType")
// and what each kind shows. Each kind's panel is a hook (core/utils/hook.h): the composition
// root registers them all (EditorPanels::install); without one (a test of the frame alone) a
// kind shows its frame with its title and nothing else.
class EditorRightArea final
{
public:
    // Builds a fresh panel each time the right area is rebuilt; the caller owns it.
    using PanelFactory = std::function<QWidget *()>;

    EditorRightArea() = delete;

    // The kind already open closes (`hide`); any other kind replaces the open one.
    static void toggleRightArea(EditorRightAreaType type);

    // The last registration of a kind wins. UI thread.
    static void registerPanel(EditorRightAreaType type, PanelFactory factory);
    static bool isRegistered(EditorRightAreaType type);
    // The panel for a kind (null for `hide`).
    static QWidget *createPanel(EditorRightAreaType type);
    // The title of a kind's panel, shown by the frame of a kind not yet plugged in.
    static QString titleOf(EditorRightAreaType type);
};
