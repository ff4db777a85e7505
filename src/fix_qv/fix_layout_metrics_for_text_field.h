#pragma once

#include <QPaintDevice>
#include <QPointer>
#include <QWidget>

// The paint device a text field's document layout measures with. Qt's layout asks its device
// for the DPI once for every line it places, also for the lines it only moves down after an
// edit; a widget answers by walking up to its window (and any graphics proxy) each time. A
// field deep inside a window, holding a chapter of tens of thousands of paragraphs, paid for
// that walk on every line below the caret at every key. This device answers from the values
// it read from the field's viewport, and reads them again when the field says its screen or
// window may have changed.
class FixLayoutMetricsForTextField final : public QPaintDevice
{
public:
    explicit FixLayoutMetricsForTextField(QWidget *source);

    // Reads the DPI and pixel ratio of the source again.
    void refresh();

    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPointer<QWidget> m_source;
    int m_dpiX = 96;
    int m_dpiY = 96;
    int m_physicalDpiX = 96;
    int m_physicalDpiY = 96;
    qreal m_ratio = 1.0;
};
