#pragma once

#include "core/enums/editor_right_area_type.h"

#include <QString>
#include <functional>

class QWidget;

// The editor window's right side panel: which kind is open (the setting "editorRightAreaType")
// and what each kind shows. A panel's owner plugs its body in with registerPanel (or the
// QV_EDITOR_RIGHT_PANEL macro in its own source file); a kind nobody registered shows its
// frame with its title and nothing else.
class EditorRightArea final
{
public:
    // Builds a fresh panel each time the right area is rebuilt; the caller owns it.
    using PanelFactory = std::function<QWidget *()>;

    EditorRightArea() = delete;

    // The kind already open closes (`hide`); any other kind replaces the open one.
    static void toggleRightArea(EditorRightAreaType type);

    // The last registration of a kind wins. UI thread, or static initialisation.
    static void registerPanel(EditorRightAreaType type, PanelFactory factory);
    static bool isRegistered(EditorRightAreaType type);
    // The panel for a kind (null for `hide`).
    static QWidget *createPanel(EditorRightAreaType type);
    // The title of a kind's panel, shown by the frame of a kind not yet plugged in.
    static QString titleOf(EditorRightAreaType type);

    // Registers a factory while the program starts; see QV_EDITOR_RIGHT_PANEL.
    struct Registration
    {
        Registration(EditorRightAreaType type, PanelFactory factory)
        {
            registerPanel(type, std::move(factory));
        }
    };
};

#define QV_EDITOR_RIGHT_PANEL_CAT2(a, b) a##b
#define QV_EDITOR_RIGHT_PANEL_CAT(a, b) QV_EDITOR_RIGHT_PANEL_CAT2(a, b)
// In a panel's .cpp file: QV_EDITOR_RIGHT_PANEL(EditorRightAreaType::theme,
//     [] { return new EditorThemePageDesktop; });
// The features library is linked whole, so such a file needs no other reference to be kept.
#define QV_EDITOR_RIGHT_PANEL(type, factory)                                                       \
    static const EditorRightArea::Registration QV_EDITOR_RIGHT_PANEL_CAT(qvEditorRightPanel_,      \
                                                                         __LINE__)(type, factory)
