#pragma once
// Which lens profile a picture file is measured with: the camera its EXIF names, the size
// its pixels are stored in and how they are turned to be shown.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/lens_profile.h"

namespace vmd {

struct PictureCamera {
    std::string Make;
    std::string Model;
    int32_t StoredWidth = 0;
    int32_t StoredHeight = 0;
    int QuarterTurns = 0;   // clockwise quarter turns from the stored picture to the shown one
    bool Mirrored = false;  // shown mirrored: no lens profile fits it
};

// nullopt when the file cannot be read or names no camera (no EXIF, a BMP).
std::optional<PictureCamera> ReadPictureCamera(const QString& path);

// The profile of the picture's camera and stored size in `lensFolder`, turned as the picture
// is shown; nullopt when there is none or the picture is shown mirrored.
std::optional<LensProfile> LensProfileForPicture(const std::string& lensFolder, const QString& path);

// A profile chosen by the user for the picture: turned as the picture is shown; nullopt
// when it was made for another picture size (or the picture cannot be read).
std::optional<LensProfile> FitProfileToPicture(const LensProfile& profile, const QString& path);

}  // namespace vmd
