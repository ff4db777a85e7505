#pragma once

#include "features/editor/modules/theme/editor_theme_swatch.h"

#include <QList>
#include <QScrollArea>

class QGridLayout;

// The preset grids of the theme panel (and, with the phone style, of the phone theme sheet):
// the 20 themes, then the 15 picture themes, in list order. A tap applies the theme; the grid
// marks no current one. The desktop geometry follows the right panel's width.
class EditorThemeListDesktop final : public QScrollArea
{
    Q_OBJECT
public:
    explicit EditorThemeListDesktop(
        QWidget *parent = nullptr,
        EditorThemeSwatch::Style style = EditorThemeSwatch::Style::desktop);

    struct Geometry
    {
        int columns;
        int rowHeight;
        bool operator==(const Geometry &) const = default;
    };
    // Wider than 170: 5 columns of 54-high rows; otherwise 4 of 52. The phone sheet: 5 of 64.
    static Geometry geometryFor(double rightAreaWidth);
    static constexpr Geometry phoneGeometry{5, 64};

    Geometry geometry() const { return m_geometry; }
    QList<EditorThemeSwatch *> swatches() const;

private:
    void rebuild();

    EditorThemeSwatch::Style m_style;
    Geometry m_geometry{5, 54};
};
