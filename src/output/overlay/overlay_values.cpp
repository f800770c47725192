/*
 * Finds real lengths on demand and keeps them: Length maps the two ends through Real, which
 * remembers each image point, and ChainTotalEndingAt adds up Length along the Prev links. Nothing
 * kept is ever refreshed, so a changed plane needs a new object.
 */
#include "output/overlay/overlay_values.h"

#include <functional>

#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/ufunc.h"

namespace vmd {

size_t DistanceLengths::PointHash::operator()(const TDPoint& p) const noexcept {
    const size_t hx = std::hash<double>{}(p.x);
    return hx ^ (std::hash<double>{}(p.y) + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
}

// known_ takes its size from length_, so length_ must stay declared before it.
DistanceLengths::DistanceLengths(const MeasureContext& m)
    : m_(m), length_(OneBasedLength(m.plane.DistanceCount), 0.0), known_(length_.size(), 0) {
    real_.reserve(length_.size() * 2);
}

TDPoint DistanceLengths::Real(TDPoint p) {
    auto [it, fresh] = real_.try_emplace(p);
    if (fresh) {
        try {
            GetDelta(m_.plane, m_.wText, m_.hText, p, it->second);
        } catch (...) {
            // The entry was inserted before mapping; left in place, the next call would return it
            // as a mapped point.
            real_.erase(it);
            throw;
        }
    }
    return it->second;
}

double DistanceLengths::Length(int32_t index) {
    const TDistance& d = At(m_.plane.DistanceArry, index);
    char& known = At(known_, index);
    if (!known) {
        const bool corrected = HoseiInForce(m_.plane, m_.cross, d.Hosei);
        const TDPoint r1 = Real(corrected ? d.HoseiP1 : d.P1);
        const TDPoint r2 = Real(corrected ? d.HoseiP2 : d.P2);
        length_[static_cast<size_t>(index)] = Distance(r1, r2);
        // Set last, so a mapping that throws is tried again on the next call.
        known = 1;
    }
    return length_[static_cast<size_t>(index)];
}

double DistanceLengths::ChainTotalEndingAt(int32_t index) {
    double before = 0;
    // A chain cannot be longer than the list; the bound stops a damaged link cycle.
    int32_t steps = 0;
    for (int32_t k = At(m_.plane.DistanceArry, index).Prev; k > 0 && steps < m_.plane.DistanceCount; ++steps) {
        before += Length(k);
        k = At(m_.plane.DistanceArry, k).Prev;
    }
    // The earlier members are summed backwards first; another order could change the last bits.
    return before + Length(index);
}

}  // namespace vmd
