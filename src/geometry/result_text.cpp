/*
 * Builds the one-line result text for the current selection. updateResultLine chooses between a
 * summary of the areas in the current group and the details of the selected distance, and returns
 * an empty string when neither applies. Both lines price their total with the unit price text.
 */
#include "geometry/result_text.h"

#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

std::string AreaSummary(const ResultLineInput& in, const RegionalFormats& fmt) {
    const TPlane& plane = in.measure.plane;
    double added = 0, subtracted = 0;
    for (int i = 1; i <= plane.SpaceCount; ++i) {
        const TSpace& s = plane.SpaceList[static_cast<size_t>(i)];
        if (s.Group != in.CurrentGroup) continue;
        TSpaceValue v;
        // An Add of 1 counts towards the sum and other values are taken off; the price below uses
        // the difference.
        CalcuSpace(in.measure, i, v);
        (s.Add == 1 ? added : subtracted) += v.Area;
    }
    TSpaceValue sel;
    // The selected area is worked out whatever its group, so the bracketed part may describe one
    // outside the totals.
    CalcuSpace(in.measure, in.SelSpaceNo, sel);
    const double total = added - subtracted;
    const double price = StrToVal(in.unitPriceText) * total;
    return "合計面積=" + FormatFixed(total, 3) + "㎡( " + FormatMoney(price, fmt) + " ),  加算=" +
           FormatFixed(added, 3) + "㎡,  減算=" + FormatFixed(subtracted, 3) + "㎡,  [面積=" +
           FormatFixed(sel.Area, 3) + "㎡, 周長=" + FormatNumber(sel.Perimeter, 0, fmt) + "㎜]";
}

std::string DistanceLine(const ResultLineInput& in, const RegionalFormats& fmt) {
    TDistanceValue v;
    CalcuDistance(in.measure, in.SelDistanceNo, v);
    const double total = v.BeforeLength + v.Length + v.AfterLength;
    // Lengths are in millimetres and the price is per metre: 2500 mm at 800 comes to 2000.
    const double price = StrToVal(in.unitPriceText) * total / 1000;
    return "長さ=" + FormatNumber(total, 0, fmt) + "㎜( " + FormatMoney(price, fmt) + " ),  [距離=" +
           FormatNumber(v.Length, 0, fmt) + "㎜,  ΔX=" + FormatNumber(v.DX, 0, fmt) + "㎜,  ΔY=" +
           FormatNumber(v.DY, 0, fmt) + "㎜,  ∠" + FormatFixed(v.Angle, 3) + "ﾟ]";
}

}  // namespace

std::string updateResultLine(const ResultLineInput& in, const RegionalFormats& fmt) {
    ErrorFrame frame("SetCalcu");
    const TPlane& plane = in.measure.plane;
    // Modes 15 to 21 show the areas even when distances exist; in other modes the areas appear
    // only if there are no distances.
    if ((in.ModeCode >= 15 && in.ModeCode <= 21) || (plane.SpaceCount > 0 && plane.DistanceCount == 0))
        return AreaSummary(in, fmt);
    // Distances are numbered from 1, so a selection of 0 ends in the empty text.
    if (plane.DistanceCount > 0 && in.SelDistanceNo >= 1 && in.SelDistanceNo <= plane.DistanceCount)
        return DistanceLine(in, fmt);
    return std::string();
}

}  // namespace vmd
