#pragma once
// Whether a picture's measurements see its clicks through a lens profile. The choice is
// kept with the measurements, and with it the profile itself: a profile added, changed or
// removed later never changes what was measured before.
#include <cstdint>
#include <memory>

#include "geometry/lens_profile.h"
#include "geometry/records.h"

namespace vmd {

struct LensUse {
    enum : uint8_t { Undecided = 0, Applied = 1, Declined = 2 };
    uint8_t Choice = Undecided;
    LensProfile Profile;  // the profile the choice was made about; none when Undecided
    bool applied() const { return Choice == Applied; }
    friend bool operator==(const LensUse&, const LensUse&) = default;
};

// A plane and its cross line with every picture point undistorted and what is derived
// from them (vanishing points, measurement base, perspective corrections) made anew:
// the plane as a pinhole camera would have seen it. A point that has no undistorted
// place (far outside the picture) stays where it was clicked.
struct LensCorrectedPlane {
    TPlane plane;
    TCrossData cross;
    LensProfile lens;  // the profile it was corrected with
};
LensCorrectedPlane CorrectForLens(const TPlane& plane, const TCrossData& cross, const LensProfile& lens);

// The corrected plane of the last state asked for, made anew only when the plane, the
// cross line or the profile changed. Copies share what was made; a copy that asks for
// another state makes its own. Compares equal to any other: it is not content.
class LensCorrectionCache {
public:
    const LensCorrectedPlane& For(const TPlane& plane, const TCrossData& cross, const LensProfile& lens) const;
    friend bool operator==(const LensCorrectionCache&, const LensCorrectionCache&) { return true; }

private:
    struct Entry;
    mutable std::shared_ptr<const Entry> entry_;
};

}  // namespace vmd
