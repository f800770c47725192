#pragma once
// Renders the visible part of the picture at the view's scale: the area average of the
// covered image pixels when zoomed out (no aliasing on fine detail), the nearest pixel
// when zoomed in (pixels stay sharp for exact point placing).
#include <QImage>
#include <QPointF>
#include <QRect>

namespace vmd {

// View pixel (x, y) of `target` shows the picture around image point
// ((x + 0.5 - pictureAt.x) / scale, (y + 0.5 - pictureAt.y) / scale).
// `source` must be Format_RGB32; the result is Format_RGB32 of target's size.
QImage RenderPicturePart(const QImage& source, QPointF pictureAt, double scale, QRect target);
// The same into `out`, whose buffer is reused when it already has the target's size. A large
// zoomed-out part is averaged on two cores unless `secondCore` is false (work in the
// background, which must leave a core to the window).
void RenderPicturePart(const QImage& source, QPointF pictureAt, double scale, QRect target, QImage& out,
                       bool secondCore = true);
// The same averaged pixel by pixel in plain C++, as the faster path must give it (tests).
QImage RenderPicturePartPlain(const QImage& source, QPointF pictureAt, double scale, QRect target);

}  // namespace vmd
