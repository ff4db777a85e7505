#pragma once

#include <QRgb>
#include <QString>

// A named preset of the editor's look. The background is a stored background value: the
// decimal text of an ARGB colour, or the path of a picture ("assets/papers/..." for the
// packaged ones). Colours are 32-bit ARGB.
struct EditorTheme
{
    QString name;
    // Applying the theme writes the dark-mode values and switches the application to dark.
    bool isDark = false;
    // The picture has a landscape variant ("x.png" -> "x_landscape.png").
    bool hasLandscape = false;
    // The picture has a small swatch ("x.png" -> "x_thumb.png").
    bool hasThumb = false;
    QString background;
    QRgb barColor = 0;
    QRgb borderColor = 0;
    QRgb fontColor = 0;

    // The swatch shown for the theme: the thumbnail when there is one, else the background.
    QString getThumb() const;
    // The background for a window wider than tall.
    QString getBackgroundLandscape() const;

    bool operator==(const EditorTheme &) const = default;
};

// A base colour at an opacity, the opacity stored as the nearest integer of opacity x 255 in
// the alpha byte (0.3 -> 77, 0.15 -> 38, 0.25 -> 64).
QRgb colorWithOpacity(QRgb base, double opacity);
