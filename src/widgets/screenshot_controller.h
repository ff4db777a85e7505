#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QvScreenshot;

// Captures a QvScreenshot's content at the screen's pixel ratio (lowered for very tall content)
// in slices no taller than 16,384 pixels. Only rendering the slices runs on the UI thread;
// stitching and PNG encoding run on the worker pool.
class ScreenshotController final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 100;
    static constexpr int kPngLevel = 2;

    using QObject::QObject;

    void bind(QvScreenshot *target) { m_target = target; }
    QvScreenshot *target() const { return m_target; }

    // The PNG bytes of the whole content; none when it is not on screen or a slice is unusable.
    QCoro::Task<std::optional<QByteArray>> capture();
    // The same picture as an image (for sharing, which encodes it its own way).
    QCoro::Task<QImage> captureImage();

    // Copies the slices one under the other into one RGBA image of width pixels; each slice
    // must be that wide. Pure; runs on the worker pool.
    static QImage stitch(const QList<QImage> &slices, int width);

private:
    QCoro::Task<std::optional<QList<QImage>>> renderSlices();

    QPointer<QvScreenshot> m_target;
};
