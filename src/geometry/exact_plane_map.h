#pragma once
// The smooth image-to-real map that the grid walk of PlaneFromImage approximates: the plane
// projective map sending the measurement-base corners to (-W/2, H/2) .. (-W/2, -H/2),
// built from the clicked points themselves (reference corners, measurement base or base
// lines, neighbouring rectangle, cross line) in homogeneous long double arithmetic, so
// vanishing points at infinity need no substitute and small moves of any clicked point
// move the map smoothly. Used to propagate click uncertainty; measured values still come
// from PlaneFromImage.
#include <array>
#include <vector>

#include "geometry/records.h"

namespace vmd {

struct Homog {
    long double x = 0, y = 0, w = 0;
};

// Every clicked point the map of a plane is built from, in fixed slots. A click that
// appears in several slots (a corner shared by the two planes of a two-plane setting,
// for example) moves in all of them when it is perturbed.
struct PlaneClicks {
    enum Slot { Corner1, Corner2, Corner3, Corner4, Unit1, Unit2, LineW1, LineW2, LineH1, LineH2,
                Other1, Other2, Other3, Other4, CrossPoint, SlotCount };
    enum class UnitFrom { Corners, UnitPoints, BaseLines };
    std::array<TDPoint, SlotCount> at{};
    UnitFrom unitFrom = UnitFrom::Corners;
    bool correction = false;  // the neighbouring rectangle and the cross line exist
    long double W = 0, H = 0;
    // Which computed measurement-base corner becomes UnitPoint[1..4]: taken from the
    // stored calibration so the map uses the same corner order as PlaneFromImage.
    std::array<int, 4> order{0, 1, 2, 3};

    // The slots that shape the map of uncorrected points, and those that shape only the
    // perspective correction.
    std::vector<int> MapSlots() const;
    std::vector<int> CorrectionSlots() const;
};

// Reads the clicks of the current plane. False when there is no usable calibration
// (no reference rectangle, W or H not positive, a degenerate quadrilateral).
bool ReadPlaneClicks(const TPlane& plane, const TCrossData& cross, long double w, long double h, PlaneClicks& out);

class ExactPlaneMap {
public:
    // False when the measurement base does not span a proper quadrilateral.
    bool Build(const PlaneClicks& clicks);

    // Real (mm) position of image point p; with `side`, p is first moved by the
    // perspective correction through that side projection position. False when the
    // point lies on or beyond the horizon of the plane.
    bool Real(TDPoint p, const TDPoint* side, long double& x, long double& y) const;

    // The map of uncorrected points: real = (h0 x + h1 y + h2, h3 x + h4 y + h5) / (h6 x + h7 y + h8),
    // the weight positive on the measurement base.
    const long double (&Coefficients() const)[9] { return h_; }

private:
    long double h_[9] = {};
    Homog v1_, v2_, v3_, c_;
};

}  // namespace vmd
