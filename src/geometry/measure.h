#pragma once
// Distances, areas, slants, perspective correction, side projections and snapping.
// Nothing is cached: every value is recomputed through PlaneFromImage.
#include <string>
#include <string_view>
#include <vector>

#include "geometry/lens_profile.h"
#include "geometry/records.h"

namespace vmd {

// What a calculation reads: the current plane, the setting's cross line and the
// texts of the W and H boxes. With a lens, the plane's points are the undistorted
// clicks (the clicks themselves are where the lens put them); a point clicked anew is
// undistorted through it before it meets the plane (PointForMeasuring).
struct MeasureContext {
    const TPlane& plane;
    const TCrossData& cross;
    std::string_view wText;
    std::string_view hText;
    const LensProfile* lens = nullptr;
};

// A clicked picture point as the plane of `m` sees it: undistorted when m has a lens.
TDPoint PointForMeasuring(const MeasureContext& m, TDPoint clicked);

// True when the item's corrected points are to be used.
bool CorrectionInForce(const TPlane& plane, const TCrossData& cross, uint8_t itemCorrected);

void CalcuDistance(const MeasureContext& m, int index, TDistanceValue& v);

// The whole chain's length, BeforeLength + Length + AfterLength, kept in extended
// precision: texts that show it are formatted from this value.
inline long double ChainTotal(const TDistanceValue& v) {
    return static_cast<long double>(v.BeforeLength) + v.Length + v.AfterLength;
}
void CalcuSpace(const MeasureContext& m, int index, TSpaceValue& v);

// The real outline of an area as CalcuSpace measures it: each of its Count points (the
// corrected one when the correction is in force) mapped through PlaneFromImage and stretched
// by the area's slant, x = RoundTo4Decimals(X / cos SlantH), y = RoundTo4Decimals(Y / cos SlantV).
void SpaceRealOutline(const MeasureContext& m, const TSpace& s, std::vector<TDPoint>& q);

// The values of every distance of the plane at once: element i equals what
// CalcuDistance(i) gives, element 0 is unused. Each length is found once and the chain
// totals reuse it, so a repaint or an export of a large document stays fast.
void CalcuAllDistances(const MeasureContext& m, std::vector<TDistanceValue>& values);

void CalcuDistanceCorrection(TPlane& plane, const TCrossData& cross);
void CalcuSpaceCorrection(TPlane& plane, const TCrossData& cross);

void DistanceSideProjection(const TPlane& plane, int index, TDPoint& nearPoint, TDPoint& farPoint);
void SpaceSideProjection(const TPlane& plane, int index, TDPoint& nearPoint, TDPoint& farPoint);

// anchor, p and r are clicked points: with a lens, the construction is made on the
// undistorted plane and r put back where the lens shows it.
void GetOrthPoint(const MeasureContext& m, TDPoint anchor, TDPoint p, TDPoint& r);
void GetOrthXPoint(const TPlane& plane, TDPoint anchor, TDPoint p, TDPoint& r);
void GetOrthYPoint(const TPlane& plane, TDPoint anchor, TDPoint p, TDPoint& r);

// The slant dialog's depth rule: atan(depth / delta) in degrees as text, empty for delta 0.
std::string SlantFromDepth(std::string_view depthText, std::string_view deltaText);

// Clamp of a typed slant angle to -89..89.
double ClampSlant(double angle);

}  // namespace vmd
