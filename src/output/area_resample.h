#pragma once
// Resampling a picture to another size by area averaging: every target pixel is the
// mean of the source area it covers, each source pixel weighted by the part of it
// that lies inside, rounded half up. Exact integer arithmetic, so the result does not
// depend on the order of the sums.
#include "output/rgb_image.h"

namespace vmd {

// Target sizes and the source size must be at least 1 x 1 (RangeError otherwise).
RgbImage ResampleArea(const RgbView& source, int width, int height);

}  // namespace vmd
