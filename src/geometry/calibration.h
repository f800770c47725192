#pragma once
// Calibration from the reference rectangle and the image-to-real mapping: the corner
// order, the vanishing points, the measurement base and the perspective grid walk.
#include <functional>
#include <string_view>

#include "geometry/records.h"

namespace vmd {

// Orders BasePoint[1..4] (top left, top right, bottom right, bottom left on the screen),
// derives the vanishing points, OtherVanishPoint from otherBasePoint[1..4] and, when no
// measurement base was set, BaseUnit. Returns false and leaves `base` untouched when the
// diagonals of the quadrilateral do not meet (three corners on a line, a crossed order).
bool CalcuBasePoint(TBaseData& base, const TDPoint (&otherBasePoint)[6]);

// UnitPoint[1..5] and UnitCenter from BaseUnit and the vanishing points.
void CalcuUnitPoint(TPlane& plane);

// Once both base lines exist the measurement base spans them. Sets BaseUnitSet only
// when both corners exist.
void ApplyBaseUnitRule(TBaseData& base);

// Receives each construction line of the grid walk, in image coordinates: from the
// vanishing point to the grid line's point 5000 pixels beyond the edge point.
using DeltaTrace = std::function<void(TDPoint from, TDPoint to)>;

// Real coordinates (mm, origin at the measurement-base centre, y up) of image point p.
// W and H are read from their edit-box texts on every call.
void PlaneFromImage(const TPlane& plane, std::string_view wText, std::string_view hText, TDPoint p, TDPoint& r,
              const DeltaTrace* trace = nullptr);

double PlaneCoordinateOnAxis(TDPoint p, TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint v, double half);

// The view's mapping between image and screen pixels.
struct ViewMapping {
    int32_t StartX = 0;   // image column at the view's left edge
    int32_t StartY = 0;   // image row at the view's top edge
    double DispScale = 1; // screen pixels per image pixel
    TPoint PaintOrigin;   // screen position where (StartX, StartY) was painted
    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
};

TPoint ViewFromImage(const ViewMapping& view, TDPoint p);
TDPoint ImageFromView(const ViewMapping& view, TPoint s);

// 1 when p lies on the plane-1 side of the shared edge SixPoints[1]-[2], else 2.
int PlaneOfPoint(const TDPoint (&sixPoints)[7], TDPoint p);

}  // namespace vmd
