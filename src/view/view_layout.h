#pragma once
// Where the picture goes in the view for a given view (StartX, StartY, DispScale).
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "geometry/records.h"

namespace vmd {

struct ViewLayout {
    TPoint PaintOrigin;  // view pixel that shows image pixel (StartX, StartY)
    QPointF pictureAt;   // view position of the picture's top-left corner (edge coordinates)
    QRect target;        // view pixels covered by the picture, clipped to the view (may be empty)
};

// Along an axis on which the scaled picture fits into the view, the picture is centred
// whatever the start value (so the fit's start value 1 loses no row or column); along the
// others, image pixel Start is the view's first pixel (paint origin 0). The paint origin is
// where image pixel Start lands in either case, so that ViewFromImage/ImageFromView hold for every pixel painted.
ViewLayout LayOutView(QSize view, QSize picture, int32_t startX, int32_t startY, double scale);

}  // namespace vmd
