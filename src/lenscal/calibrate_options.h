#pragma once
// The command line of vmd-lens-calibrate.
#include <string>
#include <vector>

#include "batch/export_options.h"
#include "imaging/lens_calibration.h"

namespace vmd {

struct CalibrateOptions {
    bool help = false;
    ChessboardSpec board;     // --board 9x6, --square 25
    std::string out;          // -o: the profile file; empty: lenses/ of the data folder
    std::string make, model;  // --make, --model: instead of the photos' EXIF
    std::string boardPdf;     // --board-pdf: write the board to print instead
    bool fitK3 = false;       // --k3: fit the third radial term too
    std::vector<std::string> photos;
};

// UsageError for anything that does not fit the usage.
CalibrateOptions ParseCalibrateOptions(const std::vector<std::string>& args);

std::string CalibrateUsageText();

}  // namespace vmd
