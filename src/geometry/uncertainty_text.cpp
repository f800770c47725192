/*
 * Turns a measured value and its half-width into display text. SpreadLine picks the current
 * group's area total or the selected distance's chain total, recomputes it, and passes it with the
 * matching half-width to a formatter. Both formatters build the ± part through Spread.
 */
#include "geometry/uncertainty_text.h"

#include <cmath>

#include "geometry/error_trail.h"

namespace vmd {

namespace {

// The caller formats the finite text in either case; an infinite half-width discards it.
std::string Spread(double halfWidth, const std::string& finite) {
    return std::isinf(halfWidth) ? std::string("± ∞") : "± " + finite;
}

}  // namespace

std::string LengthWithSpread(long double length, double halfWidth, const RegionalFormats& fmt) {
    return FormatNumber(length, 0, fmt) + " " + Spread(halfWidth, FormatNumber(halfWidth, 0, fmt)) + " mm";
}

std::string AreaWithSpread(long double area, double halfWidth) {
    return FormatFixed(area, 3) + " ㎡ " + Spread(halfWidth, FormatFixed(halfWidth, 3));
}

std::string SpreadLine(const ResultLineInput& in, const MeasureUncertainty& u, const RegionalFormats& fmt) {
    ErrorFrame frame("SpreadLine");
    if (!u.Valid()) return std::string();
    const TPlane& plane = in.measure.plane;
    // The same choice as the result line makes.
    if ((in.ModeCode >= 15 && in.ModeCode <= 21) || (plane.SpaceCount > 0 && plane.DistanceCount == 0)) {
        long double total = 0;
        // Spaces are numbered from 1, so slot 0 is not read here.
        for (int i = 1; i <= plane.SpaceCount; ++i) {
            const TSpace& s = plane.SpaceList[static_cast<size_t>(i)];
            if (s.Group != in.CurrentGroup) continue;
            TSpaceValue v;
            CalcuSpace(in.measure, i, v);
            // Any Add other than 1 subtracts, so the total can be zero or negative.
            total += s.Add == 1 ? v.Area : -v.Area;
        }
        return "合計面積 " + AreaWithSpread(total, u.AreaTotal(in.CurrentGroup)) + " (95%)";
    }
    if (plane.DistanceCount > 0 && in.SelDistanceNo >= 1 && in.SelDistanceNo <= plane.DistanceCount) {
        TDistanceValue v;
        CalcuDistance(in.measure, in.SelDistanceNo, v);
        return "長さ " + LengthWithSpread(ChainTotal(v), u.ChainTotal(in.SelDistanceNo), fmt) + " (95%)";
    }
    return std::string();
}

}  // namespace vmd
