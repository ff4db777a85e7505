#pragma once

#include <QImage>

// A Gaussian blur of an image, edges clamped (the border pixels repeat, so the picture does
// not darken towards its edges). Approximated by three box blurs per axis, whose cost does not
// grow with sigma: a 1920 x 1080 picture takes a few tens of milliseconds. Pure; safe on any
// thread. Answers the image in Format_ARGB32_Premultiplied; sigma <= 0 changes nothing.
namespace QvGaussianBlur {
QImage blur(const QImage &image, double sigma);
// The picture stretched to size and blurred by sigma (in pixels of size). A picture that is
// enlarged is blurred first, at sigma in its own pixels: a Gaussian and a stretch commute, and
// the smaller picture has a fraction of the pixels (an 800 x 450 picture on 1920 x 1080 about
// a sixth), which keeps the composing of a full-screen background well under 100 ms.
QImage stretchBlurred(const QImage &picture, const QSize &size, double sigma);
// The picture blurred so that stretching it to size (QvBilinearRows) gives stretchBlurred:
// an enlarged picture blurred at its own size, any other one stretched and blurred already.
QImage blurForStretch(const QImage &picture, const QSize &size, double sigma);
} // namespace QvGaussianBlur
