#pragma once

#include <QImage>

// A Gaussian blur of an image, edges clamped (the border pixels repeat, so the picture does
// not darken towards its edges). Approximated by three box blurs per axis, whose cost does not
// grow with sigma: a 1920 x 1080 picture takes a few tens of milliseconds. Pure; safe on any
// thread. Answers the image in Format_ARGB32_Premultiplied; sigma <= 0 changes nothing.
namespace QvGaussianBlur {
QImage blur(const QImage &image, double sigma);
} // namespace QvGaussianBlur
