/*
 * Pairs a measured value with its spread for the given point sigma, either for the item under a
 * view position or for the selected distance. Value and spread come from the same measure context,
 * so they describe the same state of the document. Unless BaseState is 1 there is no result.
 */
#include "editing/spread_tip.h"

#include "document/document.h"
#include "editing/hit_tests.h"
#include "geometry/uncertainty.h"
#include "geometry/uncertainty_text.h"

namespace vmd {

SpreadTip SpreadTipAt(const Document& doc, const ViewMapping& view, TPoint viewPos, bool distancesShown,
                      bool areasShown, double pointSigma, const RegionalFormats& fmt) {
    if (doc.base().BaseState != 1) return {};
    const TDPoint p = ImageFromView(view, viewPos);
    const MeasureContext m = doc.measure();
    const MeasureUncertainty u(m, pointSigma);
    if (!u.Valid()) return {};
    // Hidden distances count as not found, so the search moves on to the areas. A distance that is
    // hit wins over an area at the same place.
    const int distance = distancesShown ? SearchDistanceNo(doc.Plane, doc.CurrentGroup, view.DispScale, p) : 0;
    if (distance > 0) {
        TDistanceValue v;
        CalcuDistance(m, distance, v);
        const DistanceSpread s = u.Distance(distance);
        return {LengthWithSpread(v.Length, s.Length, fmt), s.FarFromReference};
    }
    if (!areasShown) return {};
    int32_t vertex = -1;
    const int area = SearchSpacePointNo(m, doc.CurrentGroup, view.DispScale, p, 0, vertex);
    if (area == 0) return {};
    TSpaceValue v;
    CalcuSpace(m, area, v);
    const SpaceSpread s = u.Space(area);
    return {AreaWithSpread(v.Area, s.Area), s.FarFromReference};
}

bool DistanceSelected(const Document& doc) {
    // Distances are numbered from 1: with three of them, 1 to 3 count as selected, 0 and 4 do not.
    return doc.base().BaseState == 1 && doc.SelDistanceNo >= 1 && doc.SelDistanceNo <= doc.Plane.DistanceCount;
}

std::optional<SelectedLength> SelectedDistanceSpread(const Document& doc, double pointSigma) {
    if (!DistanceSelected(doc)) return std::nullopt;
    const MeasureContext m = doc.measure();
    TDistanceValue v;
    CalcuDistance(m, doc.SelDistanceNo, v);
    const MeasureUncertainty u(m, pointSigma);
    return SelectedLength{v.Length, u.Distance(doc.SelDistanceNo).Length};
}

}  // namespace vmd
