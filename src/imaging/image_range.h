#pragma once
// Cutting an axis-parallel range out of a picture.
#include <QRect>

#include "geometry/records.h"
#include "imaging/picture.h"

namespace vmd {

// The pixels between two corners given in picture edge coordinates (pixel i spans
// [i, i + 1)), so the range from x = 10 to x = 30 is 20 pixels wide whichever corner
// comes first. The range is clipped to the picture; empty when nothing of it is left.
QRect ImageRangeRect(const Picture& picture, TPoint corner1, TPoint corner2);

// A copy of those pixels as a picture of its own; a null picture when the range is
// empty. Memory running out is an error, never an empty range.
Picture CutImageRange(const Picture& picture, TPoint corner1, TPoint corner2);

}  // namespace vmd
