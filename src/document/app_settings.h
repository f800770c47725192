#pragma once
// The settings file vmd.ini: read once at start, written once at close.
#include <cstdint>
#include <ctime>
#include <string>

namespace vmd {

// The range of a numeric setting: what the settings dialog lets the user store, and what
// a value read from vmd.ini is clamped to, so a hand-edited file cannot carry a size that
// overflows the arithmetic built on it.
struct SettingRange {
    int32_t min;
    int32_t max;
    int32_t clamp(int32_t v) const { return v < min ? min : (v > max ? max : v); }
};
inline constexpr SettingRange kPanWindowPixelsRange{100, 500};
inline constexpr SettingRange kDrawTextSizeRange{8, 20};
inline constexpr SettingRange kDeleteTempLimitRange{0, 100};
// Where a placed point snaps to the picture's corner: never, at the reference rectangle's
// corners only, or at every point placed.
enum CornerSnapUse : int32_t { kCornerSnapNever = 0, kCornerSnapReference = 1, kCornerSnapEveryPoint = 2 };
inline constexpr SettingRange kCornerSnapRange{kCornerSnapNever, kCornerSnapEveryPoint};
// How far a clicked point may be off, in picture pixels (one standard deviation).
inline constexpr double kPointSigmaMin = 0.01;
inline constexpr double kPointSigmaMax = 50;

struct AppSettings {
    std::string ImageFolder;
    std::string PD25Folder;
    std::string CsvFolder;
    std::string Csv2Folder;
    std::string PdfFolder;
    bool PanWindowFlag = false;
    int32_t PanWindowPixels = 300;
    int32_t DrawTextSize = 12;
    bool ShortCutButtonFlag = true;
    bool PD25Flag = false;
    bool AdjustDrawFlag = true;
    bool SpaceNameInputFlag = true;
    // Colours as 0x00BBGGRR values.
    int32_t ColorBase = 0;
    int32_t ColorCrossLine = 255;
    int32_t ColorBaseLine = 128;
    int32_t ColorBaseUnit = 16711935;
    int32_t ColorDistance = 32768;
    int32_t ColorSpaceAdd = 16711680;
    int32_t ColorSpaceSub = 255;
    int32_t ColorBase2 = 8421504;
    int32_t ColorCrossLine2 = 8421504;
    int32_t ColorBaseLine2 = 8421504;
    int32_t ColorBaseUnit2 = 8421504;
    int32_t ColorDistance2 = 8421504;
    int32_t ColorSpaceAdd2 = 8421504;
    int32_t ColorSpaceSub2 = 8421504;
    int32_t DeleteTempLimit = 0;
    std::string LastFileName[6];  // [1..5], newest first
    // Additions of our own, in section [Extra] after all the others, so that an older
    // program reading the same file passes over them.
    bool LoupeFlag = true;         // the magnifier while a point is placed
    bool MeasureListFlag = false;  // the list panel of all measurements shown
    double PointSigma = 0.5;       // picture pixels, for the ± of measured values
    std::string DxfFolder;         // where the last DXF drawing went
    int32_t CornerSnap = kCornerSnapReference;  // a CornerSnapUse

    // Defaults with the folders the program starts from: the image folder defaults to
    // samplesFolder, the sample pictures that came with the program, so that a first
    // open shows a picture to try (homeFolder when there is none); the CSV, SD, PDF and
    // DXF folders to homeFolder, the PD25 folder to exeFolder.
    static AppSettings Defaults(const std::string& exeFolder, const std::string& homeFolder,
                                const std::string& samplesFolder = {});
};

// A missing or unreadable file, or a missing key, gives the default; no message.
// Booleans are integers (non-zero is true); an integer that does not parse keeps its
// default; an integer outside its setting's range is clamped to it. The file is UTF-8; one that is not valid UTF-8 (carried over from a
// Windows installation) is read as Shift-JIS.
AppSettings LoadAppSettings(const std::string& path, const AppSettings& defaults);
// The same from the file's bytes.
AppSettings ParseAppSettings(std::string text, const AppSettings& defaults);
// Writes every key in the table's order (booleans 1/0, colours in decimal,
// LastFileName 1..5 always, empty ones empty), UTF-8, through a temporary file
// renamed over the old one. A value holding a line break is written empty. Throws
// FileError on failure; the old file then stays as it was.
void SaveAppSettings(const std::string& path, const AppSettings& s);

// The recent-file rule: an entry equal to path moves to the top, else the oldest drops.
void PushRecentFile(AppSettings& s, const std::string& path);

// Deletes *.tmp files in tempFolder whose last write + limitDays is not later than now.
// Does nothing for limitDays <= 0. Only regular files go: folders, links and files
// whose time cannot be read stay, and a file that cannot be deleted is passed over.
// Returns the number of files deleted.
int DeleteOldWorkFiles(const std::string& tempFolder, int32_t limitDays, std::time_t now);

}  // namespace vmd
