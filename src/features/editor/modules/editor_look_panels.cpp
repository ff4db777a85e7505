#include "features/editor/modules/editor_look_panels.h"

EditorLookPanel::EditorLookPanel(QString title, std::function<QWidget *()> body, QWidget *parent)
    : EditorBaseDialog(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
{}
