#pragma once

#include "platform/native_channel.h"

#include <QPointF>
#include <QRectF>
#include <optional>

class QWidget;

// Tells the native host where the caret of the focused text field is, so that it can put the
// input method's candidate window next to it: "updateIME" on "qv_channel" with "x", "y" (the
// caret's top-left from the window's drawing area) and "lineHeight", in physical pixels.
// A message goes out only when the caret moved on screen; one position is kept for all fields.
class FixImePosition
{
public:
    // position: the caret's top-left in logical window coordinates. Sends the message unless
    // position is not a number or equals the last reported one; answers whether it was sent.
    static bool report(QPointF position, qreal lineHeight, qreal devicePixelRatio);

    // The caret rectangle in field's own coordinates, reported for field's window.
    static bool reportCaret(const QWidget *field, const QRectF &caretRect, qreal lineHeight);

    // The message's arguments: logical values times the ratio, truncated towards zero.
    static NativeChannel::Arguments message(QPointF position, qreal lineHeight,
                                            qreal devicePixelRatio);

    static std::optional<QPointF> lastPosition();
    // Forgets the last position (a new window, tests).
    static void reset();

    static QString method() { return QStringLiteral("updateIME"); }
};
