#pragma once
// Lens profiles on disk: one small text file per camera in the lenses folder of the data
// folder, in the YAML form of OpenCV's FileStorage with the key names of OpenCV's own
// calibration sample (camera_matrix, distortion_coefficients, image_width, image_height),
// so a profile made by other OpenCV tools can be used once camera_make and camera_model
// are added, and ours can be read by any of them.
#include <optional>
#include <string>
#include <string_view>

#include "geometry/lens_profile.h"

namespace vmd {

// Far above any profile (a few hundred bytes); a larger file is not one.
inline constexpr size_t kMaxLensFileBytes = 64 * 1024;

std::string EncodeLensProfile(const LensProfile& p);

// nullopt, with the reason in `why` (Japanese), when the text is not a usable profile:
// no camera matrix or distortion coefficients, a matrix of the wrong shape, values that
// are not numbers, a model beyond k1, k2, p1, p2, k3.
std::optional<LensProfile> DecodeLensProfile(std::string_view text, std::string* why = nullptr);

// The folder of lens profiles inside the data folder.
std::string LensFolder(const std::string& dataFolder);

// The first profile (by file name) in `folder` (*.yml, *.yaml) made for this camera and
// the picture size as stored; files that cannot be read or are not profiles are passed
// over. quarterTurns: the clockwise quarter turns that show the stored picture upright
// (-1 is counter-clockwise); the profile returned is turned alike.
std::optional<LensProfile> FindLensProfile(const std::string& folder, const std::string& make,
                                           const std::string& model, int32_t storedWidth, int32_t storedHeight,
                                           int quarterTurns = 0);

// A file name for a profile of this camera: make and model with anything but letters,
// digits, '-' and '_' turned to '_', and ".yml".
std::string LensFileName(const LensProfile& p);

}  // namespace vmd
