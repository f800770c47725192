/*
 * Works out which part of the measuring plane a squared-up picture shows, how many pixels it needs
 * and how plane points map back into the photo. MeasuredExtent sends the reference corners and the
 * measured items through Real into an Extent, and DefaultRectifiedRect adds a margin to that box.
 * FrameOf turns a rectangle and a scale into a checked pixel size, which WorldFileText then
 * describes for CAD. PictureFromPlane is independent of the frame and depends on the calibration
 * alone.
 */
#include "geometry/rectify_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/calibration.h"
#include "geometry/exact_plane_map.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// A bounding box that grows point by point. The first finite point sets all four edges, so the
// plane's origin is not drawn in by the zero defaults. With no such point, rect() is all zeros.
class Extent {
public:
    void add(TDPoint p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // beyond the horizon: nothing to show
        if (empty_) {
            r_ = {p.x, p.y, p.x, p.y};
            empty_ = false;
            return;
        }
        r_.left = std::min(r_.left, p.x);
        r_.right = std::max(r_.right, p.x);
        r_.bottom = std::min(r_.bottom, p.y);
        r_.top = std::max(r_.top, p.y);
    }
    PlaneRect rect() const { return r_; }

private:
    PlaneRect r_;
    bool empty_ = true;
};

TDPoint Real(const MeasureContext& m, TDPoint p) {
    TDPoint r;
    PlaneFromImage(m.plane, m.wText, m.hText, p, r);
    return r;
}

}  // namespace

std::optional<std::array<double, 9>> PictureFromPlane(const MeasureContext& m) {
    PlaneClicks clicks;
    if (m.plane.Base.BaseState != 1 ||
        !ReadPlaneClicks(m.plane, m.cross, StrToVal(m.wText), StrToVal(m.hText), clicks))
        return std::nullopt;
    ExactPlaneMap map;
    if (!map.Build(clicks)) return std::nullopt;
    const long double(&h)[9] = map.Coefficients();
    // The inverse up to scale: the adjugate.
    const long double inv[9] = {
        h[4] * h[8] - h[5] * h[7], h[2] * h[7] - h[1] * h[8], h[1] * h[5] - h[2] * h[4],
        h[5] * h[6] - h[3] * h[8], h[0] * h[8] - h[2] * h[6], h[2] * h[3] - h[0] * h[5],
        h[3] * h[7] - h[4] * h[6], h[1] * h[6] - h[0] * h[7], h[0] * h[4] - h[1] * h[3],
    };
    // The adjugate differs from the inverse by the determinant, a common factor that cancels when
    // the map divides by its third row. Dividing by the largest magnitude makes that coefficient 1
    // or -1 and keeps the others within the range of double.
    long double scale = 0;
    for (long double v : inv) scale = std::max(scale, std::fabs(v));
    // A zero scale means that the adjugate vanished and there is no map to return.
    if (!(scale > 0) || !std::isfinite(static_cast<double>(scale))) return std::nullopt;
    std::array<double, 9> out;
    for (int i = 0; i < 9; ++i) out[static_cast<size_t>(i)] = static_cast<double>(inv[i] / scale);
    return out;
}

double NativeMmPerPixel(const MeasureContext& m) {
    if (m.plane.Base.BaseState != 1) return 0;
    const TDPoint* c = m.plane.Base.BasePoint;
    double pixels = 0;
    // k % 4 + 1 closes the ring: the sides are 1-2, 2-3, 3-4 and 4-1.
    for (int k = 1; k <= 4; ++k) pixels += Distance(c[k], c[k % 4 + 1]);
    const double mm = 2 * (StrToVal(m.wText) + StrToVal(m.hText));
    // Without a positive perimeter on both sides there is no ratio. A reference of 1000 by 500 mm
    // seen as 200 by 100 pixels gives 3000 / 600 = 5.
    return pixels > 0 && mm > 0 ? mm / pixels : 0;
}

PlaneRect MeasuredExtent(const MeasureContext& m, double margin) {
    Extent e;
    if (m.plane.Base.BaseState == 1)
        for (int k = 1; k <= 4; ++k) e.add(Real(m, m.plane.Base.BasePoint[k]));
    // The lists count from 1, so a list must hold DistanceCount + 1 elements.
    for (int32_t i = 1; i <= m.plane.DistanceCount; ++i) {
        const TDistance& d = m.plane.DistanceList[static_cast<size_t>(i)];
        const bool corrected = CorrectionInForce(m.plane, m.cross, d.CorrectionOn);
        e.add(Real(m, corrected ? d.CorrectedP1 : d.P1));
        e.add(Real(m, corrected ? d.CorrectedP2 : d.P2));
    }
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        const TSpace& s = m.plane.SpaceList[static_cast<size_t>(i)];
        const bool corrected = CorrectionInForce(m.plane, m.cross, s.CorrectionOn);
        const std::vector<TDPoint>& points = corrected ? s.CorrectedPoints : s.Points;
        // Count is held to the vector's real size, and a negative one becomes 0 before the cast
        // would turn it into a huge index. The closing point of Points may be left out, as it
        // repeats the first.
        const size_t count = std::min(points.size(), static_cast<size_t>(std::max<int32_t>(s.Count, 0)));
        for (size_t j = 0; j < count; ++j) e.add(Real(m, points[j]));
    }
    PlaneRect r = e.rect();
    r.left -= margin;
    r.bottom -= margin;
    r.right += margin;
    r.top += margin;
    return r;
}

// The first pass finds the size and the second applies the margin: an extent of 1000 by 500 gets
// 50 mm on each side. With nothing measured the result is an empty rectangle, which FrameOf
// refuses.
PlaneRect DefaultRectifiedRect(const MeasureContext& m) {
    const PlaneRect r = MeasuredExtent(m, 0);
    return MeasuredExtent(m, std::max(r.right - r.left, r.top - r.bottom) / 20);
}

std::optional<RectifyFrame> FrameOf(const PlaneRect& rect, double mmPerPixel, std::string* tooLarge) {
    const auto refuse = [&](const std::string& why) -> std::optional<RectifyFrame> {
        if (tooLarge) *tooLarge = why;
        return std::nullopt;
    };
    // NaN would pass the comparison with 0, so finiteness is tested as well.
    if (!std::isfinite(mmPerPixel) || mmPerPixel <= 0) return refuse("縮尺 (mm/画素) には正の数を指定してください。");
    const double w = (rect.right - rect.left) / mmPerPixel;
    const double h = (rect.top - rect.bottom) / mmPerPixel;
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return refuse("範囲の幅と高さには正の数を指定してください。");
    // A started pixel counts as whole: 20 mm at 3 mm per pixel is 6.67, hence 7. The 1e-9 keeps a
    // quotient that is a rounding error above a whole number from adding a pixel.
    const double cols = std::ceil(w - 1e-9), rows = std::ceil(h - 1e-9);
    // Checked while still in double, so the casts to int32_t below cannot overflow.
    if (cols > kMaxRectifiedSide || rows > kMaxRectifiedSide || cols * rows > static_cast<double>(kMaxRectifiedPixels))
        return refuse("正面画像が大きすぎます (" + FormatFixed(cols, 0) + " × " + FormatFixed(rows, 0) +
                      " 画素)。一辺 " + std::to_string(kMaxRectifiedSide) + " 画素、全体で 1 億画素までです。" +
                      "縮尺 (mm/画素) を大きくするか、範囲を狭めてください。");
    RectifyFrame f;
    f.mmPerPixel = mmPerPixel;
    // The top left corner is kept exactly; what rounding up adds lies at the right and bottom.
    f.left = rect.left;
    f.top = rect.top;
    f.width = static_cast<int32_t>(cols);
    f.height = static_cast<int32_t>(rows);
    return f;
}

std::string WorldFileText(const RectifyFrame& f) {
    const double s = f.mmPerPixel;
    return FormatGeneral(s) + "\r\n0\r\n0\r\n" + FormatGeneral(-s) + "\r\n" + FormatGeneral(f.left + s / 2) + "\r\n" +
           FormatGeneral(f.top - s / 2) + "\r\n";
}

}  // namespace vmd
