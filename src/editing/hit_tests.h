#pragma once
// Which reference corner, distance or area a click means. Distances in view pixels are
// compared in image units through the view scale.
#include <cstdint>

#include "geometry/measure.h"
#include "geometry/records.h"

namespace vmd {

// The picking radius of handles and items, in view pixels.
inline constexpr double kPickPixels = 20;

// The reference corner k (1..4) nearest to p through the extensions of its two sides:
// +k when the extension of side prev->k beyond k is nearest, -k for side next->k.
// Always finds a corner; a click on a corner itself gives +k.
int SearchBasePointNo(const TBaseData& base, TDPoint p);

// The distance of the group passing nearest to p, strictly within 20 view pixels; 0 none.
// Among equally near ones the lowest index wins.
int SearchDistanceNo(const TPlane& plane, int32_t group, double dispScale, TDPoint p);

// The smallest area of the group containing p (on the outline counts); with withVertex 1
// the nearest vertex strictly within 20 view pixels wins instead and is given in vertex
// (0-based), else vertex is -1. 0 when nothing is hit.
int SearchSpacePointNo(const MeasureContext& m, int32_t group, double dispScale, TDPoint p, uint8_t withVertex,
                       int32_t& vertex);

}  // namespace vmd
