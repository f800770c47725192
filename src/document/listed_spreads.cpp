#include "document/listed_spreads.h"

#include "document/measure_list.h"
#include "geometry/checked.h"
#include "geometry/uncertainty.h"

namespace vmd {

namespace {

// A field added to the plane must join the calibration above, or a change to it would
// leave old ± in the list.
struct PlaneWithoutLists {
    TBaseData base;
    TDPoint unitPoint[6];
    TDPoint unitCenter;
    int32_t distanceCount;
    TDistanceListType distances;
    int32_t spaceCount;
    TSpaceListType spaces;
    double referenceW, referenceH;
};
static_assert(sizeof(TPlane) == sizeof(PlaneWithoutLists), "the list's ± would not see a new field of the plane");

}  // namespace

// The item is kept only with its worked-out spread: should the work throw, the old
// entry cannot pass for the new item.
template <typename Item, typename Work>
double ListedSpreads::KeptSpread(std::vector<Kept<Item>>& kept, size_t at, const Item& item, Work work) {
    if (at < kept.size() && kept[at].item == item) return kept[at].spread;
    const double spread = work();
    if (at >= kept.size()) kept.resize(at + 1);
    kept[at] = {item, spread};
    return spread;
}

ListedSpreads::Calibration ListedSpreads::CalibrationOf(const MeasureContext& m, double sigma) {
    Calibration c;
    c.base = m.plane.Base;
    for (int i = 0; i < 6; ++i) c.unitPoint[i] = m.plane.UnitPoint[i];
    c.unitCenter = m.plane.UnitCenter;
    c.referenceW = m.plane.ReferenceW;
    c.referenceH = m.plane.ReferenceH;
    c.cross = m.cross;
    c.w = m.wText;
    c.h = m.hText;
    if (m.lens) c.lens = *m.lens;
    c.sigma = sigma;
    return c;
}

void ListedSpreads::Fill(const MeasureContext& m, double sigma, std::vector<MeasureRow>& rows) {
    // Built only when some row must be worked out: the building itself is a few dozen solves.
    std::optional<MeasureUncertainty> spread;
    auto uncertainty = [&]() -> const MeasureUncertainty& {
        if (!spread) spread.emplace(m, sigma);
        return *spread;
    };
    Calibration calibration = CalibrationOf(m, sigma);
    if (!known_ || !(calibration == calibration_)) {
        known_ = false;
        distances_.clear();
        spaces_.clear();
        valid_ = uncertainty().Valid();
        calibration_ = std::move(calibration);
        known_ = true;
    }
    if (!valid_) return;
    const size_t distances = static_cast<size_t>(m.plane.DistanceCount);
    const size_t spaces = static_cast<size_t>(m.plane.SpaceCount);
    distances_.resize(std::min(distances_.size(), distances));
    spaces_.resize(std::min(spaces_.size(), spaces));
    for (MeasureRow& r : rows) {
        const size_t at = static_cast<size_t>(r.index - 1);
        if (r.isDistance()) {
            r.spread = KeptSpread(distances_, at, At(m.plane.DistanceList, r.index),
                                  [&] { return uncertainty().DistanceHalfWidth(r.index); });
        } else {
            r.spread = KeptSpread(spaces_, at, At(m.plane.SpaceList, r.index),
                                  [&] { return uncertainty().SpaceHalfWidth(r.index); });
        }
    }
}

}  // namespace vmd
