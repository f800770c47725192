#pragma once
// The command line of vmd-export.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vmd {

// A command line that does not follow the usage; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ExportFormat { Csv, Sd, Pdf, Json, Dxf, Rectified };

struct ExportOptions {
    bool help = false;
    ExportFormat format = ExportFormat::Csv;
    int32_t setting = 1;  // 1..4
    int32_t group = 0;    // 0..5, the group the SD file takes
    bool groupGiven = false;  // the PDF shows the kept current group, the DXF all groups, unless --group says
    bool names = true;    // the CSV's name column (the area-name view)
    double pointSigma = 0.5;  // --json: picture pixels a clicked point may be off (vmd.ini)
    double mmPerPixel = 0;    // --rectified: the scale, 0 for the picture's own at the reference
    bool overlays = false;    // --rectified: the measurements drawn on the picture
    // Lens correction: the choice kept with each picture's measurements (the default), this
    // profile file for every picture (--lens), or none at all (--no-lens).
    std::string lensFile;
    bool noLens = false;
    std::string workFolder;  // a working set to read instead of a picture's kept copies
    std::string out;         // the file to write, without --out-dir
    std::string outDir;      // one file per picture in this folder
    std::vector<std::string> pictures;
};

// UsageError for anything that does not fit the usage.
ExportOptions ParseExportOptions(const std::vector<std::string>& args);

// The text of --help.
std::string ExportUsageText();

// ".csv", ".jts", ".pdf", ".json", ".dxf" or, for the rectified picture, ".png".
std::string ExportExtension(ExportFormat format);

}  // namespace vmd
