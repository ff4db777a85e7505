#pragma once

#include "features/editor/modules/bg/editor_bg_effect.h"

#include <QImage>
#include <QSize>
#include <QString>

// Composes a picture background with its effect at one size. Pure, for the composing thread:
// the inputs are copies, the answer a new image.
namespace EditorBgComposer {
// What to compose: the picture's path (an "assets/" path or a file), the effect, the area's
// size and whether the window is landscape (the textures of two effects differ by it).
struct Request
{
    QString path;
    EditorBgEffect effect = EditorBgEffect::original;
    QSize size;
    bool landscape = false;

    bool operator==(const Request &) const = default;
};

// Reads a packaged asset or a file (under the bounds of ImageUtils::readPicture); a null image
// when it cannot be read or is refused.
QImage decode(const QString &path);
// The composed picture from decoded images (overlay: the mask, texture or drops of the
// effect, may be null). A null answer when the picture itself is null.
QImage compose(const QImage &picture, const QImage &overlay, EditorBgEffect effect,
               const QSize &size);
// Decodes and composes.
QImage compose(const Request &request);
} // namespace EditorBgComposer
