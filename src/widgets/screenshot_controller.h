#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QvScreenshot;
class ScreenshotSink;

// Captures a QvScreenshot's content at the screen's pixel ratio (lowered for very tall content)
// in slices no taller than 16,384 pixels. The UI thread only draws the content, a band of about
// a thousand rows at a time, into two reused buffers, and returns to the event loop between
// bands; the worker pool takes each band as it is drawn and stitches or encodes it, so the PNG
// of the top is compressed while the rest is still being drawn.
class ScreenshotController final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 100;
    static constexpr int kPngLevel = 2;

    using QObject::QObject;

    void bind(QvScreenshot *target) { m_target = target; }
    QvScreenshot *target() const { return m_target; }
    // Draws at this ratio instead of the screen's (a picture of a known density; tests).
    void setPixelRatio(std::optional<double> ratio) { m_ratio = ratio; }

    // The PNG bytes of the whole content; none when it is not on screen, a slice is unusable,
    // or the content is resized or goes away while it is drawn.
    QCoro::Task<std::optional<QByteArray>> capture();
    // The same picture as an image (for sharing, which encodes it its own way).
    QCoro::Task<QImage> captureImage();

    // Copies the slices one under the other into one RGBA image of width pixels; each slice
    // must be that wide. Pure; safe on the worker pool.
    static QImage stitch(const QList<QImage> &slices, int width);

private:
    // Draws the content band by band into the sink; false when the picture is not whole.
    QCoro::Task<bool> drawInto(std::shared_ptr<ScreenshotSink> sink);

    QPointer<QvScreenshot> m_target;
    std::optional<double> m_ratio;
};
