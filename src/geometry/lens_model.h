#pragma once
// The distortion model of a lens profile in picture pixels, both ways, and how the
// undistorted point moves with the clicked one. Same model as OpenCV's
// projectPoints/undistortPoints with the camera matrix as the new projection, solved
// to convergence rather than a fixed number of steps.
#include <optional>

#include "geometry/lens_profile.h"
#include "geometry/records.h"

namespace vmd {

// Where the lens puts the pinhole image point `ideal` (pixels).
TDPoint DistortPoint(const LensProfile& lens, TDPoint ideal);

// The pinhole image point (pixels) that the lens put at `clicked`; nullopt when no point
// maps there within the region where the model is one-to-one (far outside the picture
// of a strongly distorting lens).
std::optional<TDPoint> UndistortPoint(const LensProfile& lens, TDPoint clicked);

// The radius around the optical centre, in focal lengths, up to which the lens moves
// points further out the further out they are. Beyond it the distortion folds back over
// the picture, and pinhole points there have no place of their own in the photo.
// Infinite for a lens that never folds.
double OneToOneRadius(const LensProfile& lens);

// d(undistorted)/d(clicked) at a clicked point, given its undistorted point: row-major
// [dux/dcx, dux/dcy, duy/dcx, duy/dcy]. The inverse of the distortion's derivative there.
struct Jacobian2 {
    double a = 1, b = 0, c = 0, d = 1;
};
Jacobian2 UndistortJacobian(const LensProfile& lens, TDPoint undistorted);

}  // namespace vmd
