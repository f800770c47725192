#pragma once
// Making a lens profile from photos of a printed chessboard: its inner corners are found
// in each photo (OpenCV's findChessboardCorners on a reduced copy, cornerSubPix on the
// photo itself) and calibrateCamera fits the camera matrix and k1, k2, p1, p2, k3. The
// photos are read as stored, unturned: the profile belongs to the camera's own picture.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry/lens_profile.h"

namespace vmd {

struct ChessboardSpec {
    int Columns = 9;        // inner corners along the board's long side
    int Rows = 6;           // inner corners along its short side
    double SquareMm = 25;   // the printed squares' side
};

// "9x6" (also "9×6", "9X6"); nullopt for anything else or fewer than 2 or more than 50.
std::optional<ChessboardSpec> ParseBoardSize(const std::string& text, double squareMm);

// The calibration needs at least this many photos with the board found.
inline constexpr int kMinCalibrationPhotos = 3;
// Above this mean reprojection error (pixels) a profile is not to be trusted.
inline constexpr double kReprojectionWarning = 1.0;

struct CalibrationResult {
    LensProfile Profile;  // Make and Model from the first photo's EXIF
    int PhotosUsed = 0;
    std::vector<QString> Unused;  // each with the reason after ": "
};

// Told after each photo (photos done, all photos); false stops the calibration. Called on
// the thread the calibration runs on.
using CalibrationProgress = std::function<bool(int done, int total)>;

// nullopt with the reason in `why` (Japanese) when fewer than kMinCalibrationPhotos photos
// show the board, the photos differ in size, or the calibration was stopped. k3 is held at
// 0 unless `fitK3`: from a dozen photos it mostly trades places with k2 and makes the
// profile less sure beyond where the board was seen; a fisheye-like lens needs it.
std::optional<CalibrationResult> CalibrateLens(const std::vector<QString>& photos, const ChessboardSpec& board,
                                               const CalibrationProgress& progress, std::string* why,
                                               bool fitK3 = false);

// The same for photos already in memory (grey or colour), all of one size; for tests and
// for photos that come from elsewhere.
std::optional<CalibrationResult> CalibrateLensFromImages(const std::vector<QImage>& photos,
                                                         const ChessboardSpec& board,
                                                         const CalibrationProgress& progress, std::string* why,
                                                         bool fitK3 = false);

}  // namespace vmd
