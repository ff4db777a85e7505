#pragma once

#include "features/editor/modules/bg/editor_bg_sheet.h"

class EditorThemeListDesktop;

// The phone theme sheet "编辑器主题": the same two preset grids as the desktop panel, 5 columns
// of 64-high rows, each name written on its swatch in the theme's own text colour. A tap
// applies the theme; the sheet stays open.
class EditorThemeDialog final : public EditorBgSheet
{
    Q_OBJECT
public:
    explicit EditorThemeDialog(QWidget *parent = nullptr);

    EditorThemeListDesktop *list() const { return m_list; }

private:
    EditorThemeListDesktop *m_list;
};
