#include "fix_qv/fix_layout_metrics_for_text_field.h"

#include <QtMath>

FixLayoutMetricsForTextField::FixLayoutMetricsForTextField(QWidget *source)
    : m_source(source)
{
    refresh();
}

void FixLayoutMetricsForTextField::refresh()
{
    if (!m_source)
        return;
    m_dpiX = m_source->logicalDpiX();
    m_dpiY = m_source->logicalDpiY();
    m_physicalDpiX = m_source->physicalDpiX();
    m_physicalDpiY = m_source->physicalDpiY();
    m_ratio = m_source->devicePixelRatioF();
}

int FixLayoutMetricsForTextField::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDpiX:
        return m_dpiX;
    case PdmDpiY:
        return m_dpiY;
    case PdmPhysicalDpiX:
        return m_physicalDpiX;
    case PdmPhysicalDpiY:
        return m_physicalDpiY;
    case PdmDevicePixelRatio:
        return qMax(1, qRound(m_ratio));
    case PdmDevicePixelRatioScaled:
        return qRound(m_ratio * devicePixelRatioFScale());
    default:
        break;
    }
    // Sizes and colours are not asked per line: the source answers them as they are now.
    if (!m_source)
        return QPaintDevice::metric(metric);
    switch (metric) {
    case PdmWidth:
        return m_source->width();
    case PdmHeight:
        return m_source->height();
    case PdmWidthMM:
        return m_source->widthMM();
    case PdmHeightMM:
        return m_source->heightMM();
    case PdmNumColors:
        return m_source->colorCount();
    case PdmDepth:
        return m_source->depth();
    default:
        return QPaintDevice::metric(metric);
    }
}
