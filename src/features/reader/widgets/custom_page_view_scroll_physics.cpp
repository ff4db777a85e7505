#include "features/reader/widgets/custom_page_view_scroll_physics.h"

#include <cmath>

SpringSimulation::SpringSimulation(qreal mass, qreal stiffness, qreal damping, qreal start,
                                   qreal end, qreal velocity)
    : m_end(end)
{
    const qreal distance = start - end;
    const qreal cmk = damping * damping - 4 * mass * stiffness;
    if (std::abs(cmk) < 1e-9) {
        m_kind = 0;
        m_r1 = -damping / (2 * mass);
        m_c1 = distance;
        m_c2 = velocity - m_r1 * distance;
    } else if (cmk > 0) {
        m_kind = 1;
        m_r1 = (-damping - std::sqrt(cmk)) / (2 * mass);
        m_r2 = (-damping + std::sqrt(cmk)) / (2 * mass);
        m_c2 = (velocity - m_r1 * distance) / (m_r2 - m_r1);
        m_c1 = distance - m_c2;
    } else {
        m_kind = 2;
        m_w = std::sqrt(4 * mass * stiffness - damping * damping) / (2 * mass);
        m_r1 = -damping / (2 * mass);
        m_c1 = distance;
        m_c2 = (velocity - m_r1 * distance) / m_w;
    }
}

qreal SpringSimulation::x(qreal t) const
{
    switch (m_kind) {
    case 0:
        return m_end + (m_c1 + m_c2 * t) * std::exp(m_r1 * t);
    case 1:
        return m_end + m_c1 * std::exp(m_r1 * t) + m_c2 * std::exp(m_r2 * t);
    default:
        return m_end + std::exp(m_r1 * t) * (m_c1 * std::cos(m_w * t) + m_c2 * std::sin(m_w * t));
    }
}

qreal SpringSimulation::dx(qreal t) const
{
    switch (m_kind) {
    case 0: {
        const qreal e = std::exp(m_r1 * t);
        return m_r1 * (m_c1 + m_c2 * t) * e + m_c2 * e;
    }
    case 1:
        return m_c1 * m_r1 * std::exp(m_r1 * t) + m_c2 * m_r2 * std::exp(m_r2 * t);
    default: {
        const qreal e = std::exp(m_r1 * t);
        const qreal c = std::cos(m_w * t);
        const qreal s = std::sin(m_w * t);
        return e * (m_c2 * m_w * c - m_c1 * m_w * s) + m_r1 * e * (m_c2 * s + m_c1 * c);
    }
    }
}

bool SpringSimulation::isDone(qreal t) const
{
    return std::abs(x(t) - m_end) < 0.5 && std::abs(dx(t)) < 20;
}

qreal CustomPageViewScrollPhysics::clamp(qreal pixels, qreal pageWidth, int pageCount)
{
    const qreal max = qMax<qreal>(0, (pageCount - 1) * pageWidth);
    return qBound<qreal>(0, pixels, max);
}

int CustomPageViewScrollPhysics::targetPage(qreal pixels, qreal velocity, qreal pageWidth,
                                            int pageCount)
{
    if (pageCount <= 0 || pageWidth <= 0)
        return 0;
    qreal page = pixels / pageWidth;
    if (velocity <= -kMinFlingVelocity)
        page = std::floor(page);
    else if (velocity >= kMinFlingVelocity)
        page = std::ceil(page);
    else
        page = std::round(page);
    return qBound(0, int(page), pageCount - 1);
}

SpringSimulation CustomPageViewScrollPhysics::settle(qreal pixels, qreal target, qreal velocity)
{
    return SpringSimulation(kMass, kStiffness, kDamping, pixels, target, velocity);
}
