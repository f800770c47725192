/*
 * Lays out label texts on demand and reuses them while their inputs stay equal. Use has to come
 * first in each drawing: it binds the inputs and empties the slots if they differ from the kept
 * copy. The getters then fill an empty slot on first request and return a reference into it, which
 * holds until a later Use empties the slots.
 */
#include "view/overlay/plane_labels.h"

#include "geometry/checked.h"
#include "view/overlay/overlay_labels.h"

namespace vmd {

namespace {

std::optional<LensProfile> LensOf(const MeasureContext& m) {
    return m.lens ? std::optional<LensProfile>(*m.lens) : std::nullopt;
}

bool SameLens(const std::optional<LensProfile>& kept, const LensProfile* lens) {
    // Once presence matches on both sides, *kept is read only when it has a value; two absent
    // lenses count as the same.
    return kept.has_value() == (lens != nullptr) && (!lens || *kept == *lens);
}

}  // namespace

bool PlaneLabels::Same(const MeasureContext& m, const RegionalFormats& fmt, const LabelTypesetter& typesetter) const {
    if (!source_) return false;
    const Source& s = *source_;
    return s.typesetter == typesetter.id() && s.w == m.wText && s.h == m.hText && s.cross == m.cross &&
           SameLens(s.lens, m.lens) && s.fmt == fmt && s.plane == m.plane;
}

void PlaneLabels::Use(const MeasureContext& m, const RegionalFormats& fmt, LabelTypesetter& typesetter) {
    // Bound again even when the texts are kept: format and typesetter are held by pointer, and
    // those of the last drawing may be gone.
    measure_.emplace(m);
    fmt_ = &fmt;
    typesetter_ = &typesetter;
    if (kept_ && Same(m, fmt, typesetter)) return;
    source_.reset();
    if (kept_) source_ = Source{m.plane, m.cross, std::string(m.wText), std::string(m.hText), LensOf(m), fmt, typesetter.id()};
    distanceValues_.clear();
    distances_.assign(m.plane.DistanceList.size(), std::nullopt);
    areaValues_.assign(m.plane.SpaceList.size(), std::nullopt);
    areaNames_.assign(m.plane.SpaceList.size(), std::nullopt);
}

const LaidText& PlaneLabels::Distance(int32_t i) {
    std::optional<LaidText>& laid = At(distances_, i);
    if (!laid) {
        if (distanceValues_.empty()) CalcuAllDistances(*measure_, distanceValues_);
        const TDistanceValue& v = At(distanceValues_, i);
        const TDistance& d = At(measure_->plane.DistanceList, i);
        // In a chain 1-2-3 only distance 3 has Prev set and Next 0, so it alone shows the total; a
        // loose distance has Prev 0 and shows just its length.
        laid = typesetter_->Lay(d.Prev != 0 && d.Next == 0 ? ChainLabel(v.Length, ChainTotal(v), *fmt_)
                                                           : DistanceLabel(v.Length, *fmt_));
    }
    return *laid;
}

const LaidText& PlaneLabels::AreaValue(int32_t i) {
    std::optional<LaidText>& laid = At(areaValues_, i);
    if (!laid) {
        TSpaceValue v;
        CalcuSpace(*measure_, i, v);
        const TSpace& s = At(measure_->plane.SpaceList, i);
        laid = typesetter_->Lay(AreaLabel(v, s.SlantV, s.SlantH, *fmt_));
    }
    return *laid;
}

const LaidText& PlaneLabels::AreaName(int32_t i) {
    std::optional<LaidText>& laid = At(areaNames_, i);
    if (!laid) laid = typesetter_->Lay(QString::fromStdString(At(measure_->plane.SpaceList, i).Name));
    return *laid;
}

}  // namespace vmd
