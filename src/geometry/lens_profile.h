#pragma once
// One camera's lens: its camera matrix and distortion coefficients in the model of
// OpenCV's calibration (radial k1, k2, k3 and tangential p1, p2), the camera it was made
// for and the picture size it holds for. Clicked picture points are undistorted through
// it before the plane's map sees them; the picture itself is never resampled.
#include <cstdint>
#include <string>

#include "geometry/records.h"

namespace vmd {

struct LensProfile {
    std::string Make;   // EXIF Make, as the camera writes it
    std::string Model;  // EXIF Model
    int32_t Width = 0;  // picture size in pixels the matrix belongs to
    int32_t Height = 0;
    double fx = 0, fy = 0, cx = 0, cy = 0;
    double k1 = 0, k2 = 0, p1 = 0, p2 = 0, k3 = 0;
    // The mean reprojection error of the calibration that made it (pixels); 0 when unknown.
    double ReprojectionError = 0;
    friend bool operator==(const LensProfile&, const LensProfile&) = default;
};

// A profile usable for undistortion: finite values, positive focal lengths and size.
bool UsableProfile(const LensProfile& p);

// Whether the profile was made for pictures of this camera and size. Make and model are
// compared without case and without surrounding blanks (cameras pad them with spaces).
bool ProfileFitsPicture(const LensProfile& p, const std::string& make, const std::string& model, int32_t width,
                        int32_t height);

// The same lens for the picture turned a quarter turn clockwise (true) or counter-
// clockwise (false), as a picture shown upright from a camera held on its side.
LensProfile QuarterTurned(const LensProfile& p, bool clockwise);

// The profile turned by clockwise quarter turns (negative: counter-clockwise).
LensProfile TurnedProfile(const LensProfile& p, int quarterTurns);

}  // namespace vmd
