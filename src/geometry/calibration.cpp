/*
 * Turns four marked corners into the geometry the measurements rest on. CalcuBasePoint orders the
 * corners and derives the vanishing points; CalcuUnitPoint builds the quadrilateral of the
 * measurement base from them, so it has to run second. ApplyBaseUnitRule moves that base once both
 * base lines exist, after which CalcuUnitPoint is needed again. The remaining functions convert
 * between image and screen and tell which plane a point is on. Corner arrays count from 1, and
 * slot 5 repeats slot 1.
 */
#include "geometry/calibration.h"

#include <cmath>

#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// Puts Q[1..4] in screen order (top left, top right, bottom right, bottom left) around C.
void OrderQuad(TDPoint (&q)[6], TDPoint c) {
    q[5] = q[1];
    // A negative turn from corner 1 to corner 2 means the corners run the other way round;
    // swapping 2 and 4 reverses them and leaves corner 1 in place.
    if (Angle2(Angle(c, q[1]), Angle(c, q[2])) < 0) std::swap(q[2], q[4]);
    q[5] = q[1];
    int best = 1;
    double bestDev = 0;
    for (int k = 1; k <= 4; ++k) {
        // Image y grows downwards, so 270 degrees points up the screen: the side whose midpoint
        // lies nearest that direction becomes the top side.
        const double dev = std::fabs(Angle2(270, Angle(c, MidPoint(q[k], q[k + 1]))));
        if (k == 1 || dev < bestDev) {
            best = k;
            bestDev = dev;
        }
    }
    TDPoint r[6];
    // With best = 3 the corners are taken in the order 3, 4, 1, 2.
    for (int i = 0; i < 4; ++i) r[i + 1] = q[(best - 1 + i) % 4 + 1];
    r[5] = r[1];
    for (int i = 1; i <= 5; ++i) q[i] = r[i];
}

// Parallel sides have no meeting point, so a point 1e8 pixels away in the given direction takes
// its place and later constructions can go on intersecting lines.
TDPoint MeetOrFar(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint farFrom, double farAngle) {
    TDPoint v;
    if (Inters(a, b, c, d, v) == 0) v = Polar(farFrom, farAngle, 1e8);
    return v;
}

long double Cross(TDPoint o, TDPoint a, TDPoint b) {
    return (static_cast<long double>(a.x) - o.x) * (static_cast<long double>(b.y) - o.y) -
           (static_cast<long double>(a.y) - o.y) * (static_cast<long double>(b.x) - o.x);
}

// A quadrilateral is usable only when it is convex with no three corners on a line:
// then its diagonals cross strictly inside it and the ordering has a real centre.
bool IsProperQuad(const TDPoint (&q)[6]) {
    int sign = 0;
    for (int i = 1; i <= 4; ++i) {
        const TDPoint& a = q[i];
        const TDPoint& b = q[i % 4 + 1];
        const TDPoint& c = q[(i + 1) % 4 + 1];
        const long double cr = Cross(a, b, c);
        if (cr == 0) return false;
        const int s = cr > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

}  // namespace

bool CalcuBasePoint(TBaseData& base, const TDPoint (&otherBasePoint)[6]) {
    ErrorFrame frame("CalcuBasePoint");
    // The work is done on a copy, so a refusal leaves base as it was.
    TDPoint q[6];
    for (int i = 1; i <= 4; ++i) q[i] = base.BasePoint[i];
    q[5] = q[1];
    TDPoint c;
    if (Inters(q[1], q[3], q[2], q[4], c) != 3 || !IsProperQuad(q)) return false;
    OrderQuad(q, c);
    for (int i = 1; i <= 5; ++i) base.BasePoint[i] = q[i];
    const TDPoint* bp = base.BasePoint;
    base.VanishPoint1 = MeetOrFar(bp[1], bp[2], bp[3], bp[4], MidPoint(bp[2], bp[3]), Angle(bp[1], bp[2]));
    base.VanishPoint2 = MeetOrFar(bp[2], bp[3], bp[4], bp[1], MidPoint(bp[3], bp[4]), Angle(bp[2], bp[3]));
    const TDPoint* ob = otherBasePoint;
    base.OtherVanishPoint = MeetOrFar(ob[1], ob[2], ob[3], ob[4], MidPoint(ob[2], ob[3]), Angle(ob[1], ob[2]));
    if (base.BaseUnitSet == 0) {
        base.BaseUnit[1] = bp[1];
        base.BaseUnit[2] = bp[3];
    }
    return true;
}

void CalcuUnitPoint(TPlane& plane) {
    ErrorFrame frame("CalcuUnitPoint");
    const TBaseData& b = plane.Base;
    const TDPoint v1 = b.VanishPoint1, v2 = b.VanishPoint2;
    const TDPoint b1 = b.BaseUnit[1], b2 = b.BaseUnit[2];
    TDPoint* u = plane.UnitPoint;
    // Each corner is where a line from one vanishing point crosses a line from the other, so u[1]
    // falls on b1 and u[3] on b2, up to rounding.
    Inters(v1, b1, v2, b1, u[1]);
    Inters(v1, b1, v2, b2, u[2]);
    Inters(v1, b2, v2, b2, u[3]);
    Inters(v1, b2, v2, b1, u[4]);
    u[5] = u[1];
    Inters(u[1], u[3], u[2], u[4], plane.UnitCenter);
    OrderQuad(plane.UnitPoint, plane.UnitCenter);
}

void ApplyBaseUnitRule(TBaseData& base) {
    ErrorFrame frame("ApplyBaseUnitRule");
    if (base.BaseLineWSet != 1 || base.BaseLineHSet != 1) return;
    TDPoint c1 = base.BaseUnit[1], c2 = base.BaseUnit[2];
    const bool ok1 = Inters(base.VanishPoint1, base.BaseLineH[1], base.VanishPoint2, base.BaseLineW[1], c1) != 0;
    const bool ok2 = Inters(base.VanishPoint1, base.BaseLineH[2], base.VanishPoint2, base.BaseLineW[2], c2) != 0;
    base.BaseUnit[1] = c1;
    base.BaseUnit[2] = c2;
    if (ok1 && ok2) base.BaseUnitSet = 1;
}

TPoint ViewFromImage(const ViewMapping& view, TDPoint p) {
    ErrorFrame frame("WtoS");
    return {RoundToInt((static_cast<long double>(p.x) - view.StartX) * view.DispScale) + view.PaintOrigin.x,
            RoundToInt((static_cast<long double>(p.y) - view.StartY) * view.DispScale) + view.PaintOrigin.y};
}

TDPoint ImageFromView(const ViewMapping& view, TPoint s) {
    ErrorFrame frame("StoW");
    return {RoundTo4Decimals(static_cast<long double>(s.x - view.PaintOrigin.x) / view.DispScale + view.StartX),
            RoundTo4Decimals(static_cast<long double>(s.y - view.PaintOrigin.y) / view.DispScale + view.StartY)};
}

int PlaneOfPoint(const TDPoint (&sixPoints)[7], TDPoint p) {
    // A point on the edge has a turn of 0 and counts as plane 1.
    ErrorFrame frame("BaseHantei");
    return Angle2(Angle(sixPoints[1], sixPoints[2]), Angle(sixPoints[1], p)) < 0 ? 2 : 1;
}

}  // namespace vmd
