#pragma once

#include <QtGlobal>

// The settling spring of the page view: where a released page comes to rest and how it gets
// there. Positions are in pixels, velocities in pixels per second.
class SpringSimulation
{
public:
    SpringSimulation(qreal mass, qreal stiffness, qreal damping, qreal start, qreal end,
                     qreal velocity);

    qreal x(qreal seconds) const;
    qreal dx(qreal seconds) const;
    // At rest: within half a pixel of the end and slower than 20 px/s.
    bool isDone(qreal seconds) const;
    qreal end() const { return m_end; }

private:
    qreal m_end;
    // Over-, critically or under-damped solution of m x'' + c x' + k x = 0 around the end.
    qreal m_r1 = 0;
    qreal m_r2 = 0;
    qreal m_c1 = 0;
    qreal m_c2 = 0;
    qreal m_w = 0;
    int m_kind = 0;
};

// Clamping page physics (no overscroll at either end) with a spring of mass 0.1, stiffness 100
// and damping 6.640783086353597, a damping ratio of 1.05: it settles without swinging back.
class CustomPageViewScrollPhysics
{
public:
    static constexpr qreal kMass = 0.1;
    static constexpr qreal kStiffness = 100;
    static constexpr qreal kDamping = 6.640783086353597;
    // Slower releases than this settle on the nearest page.
    static constexpr qreal kMinFlingVelocity = 50;

    static qreal clamp(qreal pixels, qreal pageWidth, int pageCount);
    // The page a release at pixels with velocity comes to rest on: a fling goes on to the
    // next page in its direction, a slow release to the nearest one.
    static int targetPage(qreal pixels, qreal velocity, qreal pageWidth, int pageCount);
    static SpringSimulation settle(qreal pixels, qreal target, qreal velocity);
};
