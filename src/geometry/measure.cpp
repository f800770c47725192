/*
 * Turns picture points of a calibrated plane into lengths, angles, areas and snapped positions.
 * Image points go through Real to the plane and are measured there; chain totals follow the Prev
 * and Next links of one-based lists. Perspective correction takes two steps:
 * CalcuDistanceCorrection and CalcuSpaceCorrection store moved image points in the items, and the
 * measuring functions read them later without renewing them. The correction must therefore run
 * again, before measuring, whenever the points, side position or cross line change.
 */
#include "geometry/measure.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/lens_model.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Does not look at m.lens: with a lens, the point must already be undistorted.
TDPoint Real(const MeasureContext& m, TDPoint p) {
    TDPoint r;
    PlaneFromImage(m.plane, m.wText, m.hText, p, r);
    return r;
}

double DistanceLength(const MeasureContext& m, const TDistance& d) {
    const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
    return Distance(Real(m, corrected ? d.CorrectedP1 : d.P1), Real(m, corrected ? d.CorrectedP2 : d.P2));
}

// Sums the lengths along one direction of a chain. A damaged chain that loops is cut
// after as many steps as there are distances, so it cannot hang the program. During
// continuous input the last distance names the next one before it is stored; that
// element has no length yet and ends the walk.
double ChainLength(const MeasureContext& m, int32_t k, bool forward) {
    const auto& arr = m.plane.DistanceList;
    double sum = 0;
    for (int32_t steps = 0; k > 0 && steps < m.plane.DistanceCount; ++steps) {
        if (k > m.plane.DistanceCount) break;
        const TDistance& d = At(arr, k);
        sum += DistanceLength(m, d);
        k = forward ? d.Next : d.Prev;
    }
    return sum;
}

// Moves a onto the reference plane along the neighbouring plane's horizontal through
// the side projection position s. Parallel construction lines leave a unchanged.
TDPoint Corrected(const TPlane& plane, const TCrossData& cross, TDPoint a, TDPoint s) {
    // t1 is where a's horizontal meets the vertical through s. t2 carries t1 along the neighbour's
    // horizontal to the cross line. The result is where the horizontal through t2 meets the
    // neighbour's horizontal through a. Both verticals are whole lines, so the heights of s and
    // CrossLinePoint do not matter.
    const TDPoint v1 = plane.Base.VanishPoint1, v2 = plane.Base.VanishPoint2, v3 = plane.Base.OtherVanishPoint;
    TDPoint t1, t2, out;
    if (Inters(v1, a, v2, s, t1) == 0) return a;
    if (Inters(v3, t1, v2, cross.CrossLinePoint, t2) == 0) return a;
    if (Inters(v1, t2, v3, a, out) == 0) return a;
    return out;
}

bool CorrectionPossible(const TPlane& plane, const TCrossData& cross) {
    return plane.Base.BaseState == 1 && cross.OtherBaseState == 1 && cross.CrossLineSet == 1;
}

// Slides e along its horizontal onto the vertical through side and keeps the points closest to and
// farthest from VanishPoint2. The value -1 marks an empty extreme, since no distance is negative;
// the caller hands the same dmin and dmax on from point to point.
void Extremes(const TPlane& plane, TDPoint e, TDPoint side, TDPoint& nearPoint, TDPoint& farPoint, double& dmin,
              double& dmax) {
    TDPoint t;
    if (Inters(e, plane.Base.VanishPoint1, plane.Base.VanishPoint2, side, t) == 0) return;
    const double d = Distance(plane.Base.VanishPoint2, t);
    if (dmin == -1 || d < dmin) {
        nearPoint = t;
        dmin = d;
    }
    if (dmax == -1 || d > dmax) {
        farPoint = t;
        dmax = d;
    }
}

}  // namespace

// The item's flag alone is not enough: without both bases and the cross line its corrected points
// may be left over or unset, so its own points are measured.
bool CorrectionInForce(const TPlane& plane, const TCrossData& cross, uint8_t itemCorrected) {
    return itemCorrected == 1 && CorrectionPossible(plane, cross);
}

void CalcuDistance(const MeasureContext& m, int index, TDistanceValue& v) {
    ErrorFrame frame("CalcuDistance");
    // An index out of range leaves v as the caller passed it, unlike CalcuSpace, which clears its
    // result first.
    if (index < 1 || index > m.plane.DistanceCount) return;
    const TDistance& d = At(m.plane.DistanceList, index);
    const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
    const TDPoint r1 = Real(m, corrected ? d.CorrectedP1 : d.P1);
    const TDPoint r2 = Real(m, corrected ? d.CorrectedP2 : d.P2);
    v.Length = Distance(r1, r2);
    v.DX = std::fabs(r1.x - r2.x);
    v.DY = std::fabs(r1.y - r2.y);
    // DX and DY have lost their signs, so the direction survives only here: a distance drawn
    // straight down gives -90.
    v.Angle = Angle2(0, Angle(r1, r2));
    v.BeforeLength = ChainLength(m, d.Prev, false);
    v.AfterLength = ChainLength(m, d.Next, true);
}

void CalcuSpace(const MeasureContext& m, int index, TSpaceValue& v) {
    ErrorFrame frame("CalcuSpace");
    v = TSpaceValue{};
    if (index < 1 || index > m.plane.SpaceCount) return;
    const TSpace& s = At(m.plane.SpaceList, index);
    if (s.Count < 1) return;
    std::vector<TDPoint> q;
    SpaceRealOutline(m, s, q);
    // Only a closed outline has an area. The exact test for 0 works because SpaceRealOutline
    // copies q[0] into a repeated first vertex. That vertex is left out of the polygon, and square
    // millimetres become square metres: 2000 x 1000 gives 2.
    if (Distance(q[0], q[s.Count - 1]) == 0) v.Area = RoundTo4Decimals(PolygonSpace(q, s.Count - 1) / 1000000);
    double perimeter = 0;
    for (int j = 0; j + 1 < s.Count; ++j) perimeter += Distance(q[j], q[j + 1]);
    v.Perimeter = perimeter;
}

void SpaceRealOutline(const MeasureContext& m, const TSpace& s, std::vector<TDPoint>& q) {
    // A negative Count would turn into a huge size_t, hence the max.
    q.assign(static_cast<size_t>(std::max(s.Count, 0)), TDPoint{});
    if (s.Count < 1) return;
    const bool corrected = CorrectionInForce(m.plane, m.cross, s.CorrectionOn);
    // Dividing by the cosine undoes the foreshortening of a slanted surface: 60 degrees has cosine
    // 0.5 and doubles x.
    const long double cosH = std::cos(kPi * s.SlantH / 180);
    const long double cosV = std::cos(kPi * s.SlantV / 180);
    const TDPoint& first = corrected ? At(s.CorrectedPoints, 0) : At(s.Points, 0);
    for (int j = 0; j < s.Count; ++j) {
        const TDPoint& p = corrected ? At(s.CorrectedPoints, j) : At(s.Points, j);
        if (j > 0 && p == first) {  // the closing vertex repeats the first: same value
            q[j] = q[0];
            continue;
        }
        TDPoint r = Real(m, p);
        q[j] = {RoundTo4Decimals(r.x / cosH), RoundTo4Decimals(r.y / cosV)};
    }
}

void CalcuAllDistances(const MeasureContext& m, std::vector<TDistanceValue>& values) {
    ErrorFrame frame("CalcuAllDistances");
    const int32_t count = m.plane.DistanceCount;
    const auto& arr = m.plane.DistanceList;
    values.assign(OneBasedLength(count), TDistanceValue{});
    std::vector<double> length(values.size(), 0);
    TDPoint lastImage{}, lastReal{};
    bool haveLast = false;
    // Remembers just the last point, so the order of calls matters: three linked distances stored
    // one after another need 4 mappings, not 6. haveLast keeps a first point at (0, 0) from
    // matching the empty cache.
    auto real = [&](TDPoint p) {
        // A chain's distances share their end points: map each shared point once.
        if (!(haveLast && p == lastImage)) {
            lastImage = p;
            lastReal = Real(m, p);
            haveLast = true;
        }
        return lastReal;
    };
    for (int32_t i = 1; i <= count; ++i) {
        const TDistance& d = At(arr, i);
        const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
        const TDPoint r1 = real(corrected ? d.CorrectedP1 : d.P1);
        const TDPoint r2 = real(corrected ? d.CorrectedP2 : d.P2);
        TDistanceValue& v = values[i];
        v.Length = Distance(r1, r2);
        v.DX = std::fabs(r1.x - r2.x);
        v.DY = std::fabs(r1.y - r2.y);
        v.Angle = Angle2(0, Angle(r1, r2));
        length[i] = v.Length;
    }
    // The same walk and the same order of additions as CalcuDistance.
    auto walk = [&](int32_t k, bool forward) {
        double sum = 0;
        for (int32_t steps = 0; k > 0 && steps < count; ++steps) {
            if (k > count) break;  // the element prepared for the next continuous distance
            sum += length[k];
            k = forward ? arr[k].Next : arr[k].Prev;
        }
        return sum;
    };
    // Needs its own pass: Next can name a later element, whose length the first loop would not
    // have found yet.
    for (int32_t i = 1; i <= count; ++i) {
        values[i].BeforeLength = walk(arr[i].Prev, false);
        values[i].AfterLength = walk(arr[i].Next, true);
    }
}

void CalcuDistanceCorrection(TPlane& plane, const TCrossData& cross) {
    ErrorFrame frame("CalcuDistanceHosei");
    if (!CorrectionPossible(plane, cross)) return;
    for (int32_t i = 1; i <= plane.DistanceCount; ++i) {
        TDistance& d = At(plane.DistanceList, i);
        if (d.CorrectionOn != 1) continue;
        // Both ends use the one SidePoint, so the distance is taken to lie at a single depth.
        d.CorrectedP1 = Corrected(plane, cross, d.P1, d.SidePoint);
        d.CorrectedP2 = Corrected(plane, cross, d.P2, d.SidePoint);
    }
}

void CalcuSpaceCorrection(TPlane& plane, const TCrossData& cross) {
    ErrorFrame frame("CalcuSpaceHosei");
    if (!CorrectionPossible(plane, cross)) return;
    for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
        TSpace& s = At(plane.SpaceList, i);
        if (s.CorrectionOn != 1) continue;
        // SpaceRealOutline indexes both lists alike, so they must have the same length.
        s.CorrectedPoints.resize(s.Points.size());
        for (size_t j = 0; j < s.Points.size(); ++j) s.CorrectedPoints[j] = Corrected(plane, cross, s.Points[j], s.SidePoint);
    }
}

void DistanceSideProjection(const TPlane& plane, int index, TDPoint& nearPoint, TDPoint& farPoint) {
    ErrorFrame frame("DistanceSideProjection");
    nearPoint = farPoint = TDPoint{0, 0};
    double dmin = -1, dmax = -1;
    if (index < 1 || index > plane.DistanceCount) return;
    const auto& arr = plane.DistanceList;
    // Chains are stored at consecutive indices.
    int32_t lo = index, hi = index;
    while (lo > 1 && At(arr, lo).Prev > 0) --lo;
    while (hi < plane.DistanceCount && At(arr, hi).Next > 0) ++hi;
    // Each distance brings its own SidePoint, while the extremes run on through the chain.
    for (int32_t k = lo; k <= hi; ++k) {
        const TDistance& d = At(arr, k);
        Extremes(plane, d.P1, d.SidePoint, nearPoint, farPoint, dmin, dmax);
        Extremes(plane, d.P2, d.SidePoint, nearPoint, farPoint, dmin, dmax);
    }
}

void SpaceSideProjection(const TPlane& plane, int index, TDPoint& nearPoint, TDPoint& farPoint) {
    ErrorFrame frame("SpaceSideProjection");
    nearPoint = farPoint = TDPoint{0, 0};
    double dmin = -1, dmax = -1;
    if (index < 1 || index > plane.SpaceCount) return;
    const TSpace& s = At(plane.SpaceList, index);
    for (int j = 0; j < s.Count; ++j) Extremes(plane, At(s.Points, j), s.SidePoint, nearPoint, farPoint, dmin, dmax);
}

TDPoint PointForMeasuring(const MeasureContext& m, TDPoint clicked) {
    if (!m.lens) return clicked;
    const std::optional<TDPoint> u = UndistortPoint(*m.lens, clicked);
    // Without an undistorted place the click itself is used, so the caller still gets a point.
    return u ? *u : clicked;
}

void GetOrthPoint(const MeasureContext& m, TDPoint anchor, TDPoint p, TDPoint& r) {
    ErrorFrame frame("GetOrthPoint");
    r = p;
    if (m.plane.Base.BaseState != 1) return;
    if (m.lens) {
        // Leaving out the lens ends the recursion after one level. The result lies on the
        // undistorted plane until DistortPoint puts it back.
        const MeasureContext plain{m.plane, m.cross, m.wText, m.hText};
        GetOrthPoint(plain, PointForMeasuring(m, anchor), PointForMeasuring(m, p), r);
        r = DistortPoint(*m.lens, r);
        return;
    }
    // Real offsets decide, since perspective can make the longer one look shorter in the picture;
    // equal offsets choose the vertical.
    const TDPoint ra = Real(m, anchor), rp = Real(m, p);
    const TDPoint v = std::fabs(ra.x - rp.x) > std::fabs(ra.y - rp.y) ? m.plane.Base.VanishPoint1
                                                                     : m.plane.Base.VanishPoint2;
    // q only gives the direction at right angles to the guide line; 100 does not limit the reach.
    // With anchor (150, 150), p (250, 160) and a level guide line, the foot is (250, 150).
    const TDPoint q = Polar(p, Angle(v, anchor) + 90, 100);
    TDPoint foot;
    if (Inters(v, anchor, p, q, foot) != 0) r = foot;
}

void GetOrthXPoint(const TPlane& plane, TDPoint anchor, TDPoint p, TDPoint& r) {
    ErrorFrame frame("GetOrthXPoint");
    r = p;
    if (plane.Base.BaseState != 1) return;
    double x, y;
    // Takes p.x rather than the computed x, so the clicked coordinate comes back without rounding.
    if (Inters(plane.Base.VanishPoint1, anchor, p, TDPoint{p.x, p.y + 100}, x, y) != 0) r = {p.x, y};
}

void GetOrthYPoint(const TPlane& plane, TDPoint anchor, TDPoint p, TDPoint& r) {
    ErrorFrame frame("GetOrthYPoint");
    r = p;
    if (plane.Base.BaseState != 1) return;
    double x, y;
    if (Inters(plane.Base.VanishPoint2, anchor, p, TDPoint{p.x + 100, p.y}, x, y) != 0) r = {x, p.y};
}

std::string SlantFromDepth(std::string_view depthText, std::string_view deltaText) {
    ErrorFrame frame("SlantFromDepth");
    const double depth = StrToVal(depthText);
    const double delta = StrToVal(deltaText);
    if (delta == 0) return std::string();
    return FormatGeneral(RoundTo4Decimals(std::atan(static_cast<long double>(depth) / delta) * 180 / kPi));
}

double ClampSlant(double angle) {
    // NaN fails both comparisons below and would pass through unclamped.
    if (std::isnan(angle)) return 0;
    // At 89 degrees SpaceRealOutline stretches by about 57; closer to 90 the cosine nears 0 and
    // the stretch grows without bound.
    if (angle > 89) return 89;
    if (angle < -89) return -89;
    return angle;
}

}  // namespace vmd
