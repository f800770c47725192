/*
 * Carries AppSettings to and from vmd.ini by way of two tables, whose rows tie a section and key
 * to a member. Reading, writing and the test for our own keys share those rows, so a new setting
 * needs a member and a row. Loading decodes the bytes, parses them and lays the keys found over
 * the defaults; saving writes our keys, adds the foreign ones from the file on disk, then replaces
 * that file. Two helpers keep the recent-file list in order and remove old .tmp files.
 */
#include "document/app_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <variant>

#include "document/atomic_file.h"
#include "document/cp932.h"
#include "document/ini_file.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

using Field =
    std::variant<std::string AppSettings::*, int32_t AppSettings::*, bool AppSettings::*, double AppSettings::*>;

// One row of the tables. The member type held in field decides how the value is treated: text as
// it is, integers clamped to range, flags as 0 or 1, decimals through ParsePointSigma.
struct Key {
    const char* section;
    const char* key;
    Field field;
    // Without a range of its own a row accepts every 32-bit value, as the colours do.
    SettingRange range = {INT32_MIN, INT32_MAX};  // integers only
};

// Every key of vmd.ini in the order it is written; LastFileName 1..5 follow.
const Key kKeys[] = {
    {"Folder", "Image", &AppSettings::ImageFolder},
    {"Folder", "PD25", &AppSettings::PD25Folder},
    {"Folder", "Csv", &AppSettings::CsvFolder},
    {"Folder", "Csv2", &AppSettings::Csv2Folder},
    {"Folder", "Pdf", &AppSettings::PdfFolder},
    {"PanWindow", "Flag", &AppSettings::PanWindowFlag},
    {"PanWindow", "Size", &AppSettings::PanWindowPixels, kPanWindowPixelsRange},
    {"DrawText", "Size", &AppSettings::DrawTextSize, kDrawTextSizeRange},
    {"ShortCutButton", "Flag", &AppSettings::ShortCutButtonFlag},
    {"PD25", "Flag", &AppSettings::PD25Flag},
    {"AdjustDraw", "Flag", &AppSettings::AdjustDrawFlag},
    {"SpaceNameInput", "Flag", &AppSettings::SpaceNameInputFlag},
    {"Color", "Base", &AppSettings::ColorBase},
    {"Color", "CrossLine", &AppSettings::ColorCrossLine},
    {"Color", "BaseLine", &AppSettings::ColorBaseLine},
    {"Color", "BaseUnit", &AppSettings::ColorBaseUnit},
    {"Color", "Distance", &AppSettings::ColorDistance},
    {"Color", "SpaceAdd", &AppSettings::ColorSpaceAdd},
    {"Color", "SpaceSub", &AppSettings::ColorSpaceSub},
    {"Color", "Base2", &AppSettings::ColorBase2},
    {"Color", "CrossLine2", &AppSettings::ColorCrossLine2},
    {"Color", "BaseLine2", &AppSettings::ColorBaseLine2},
    {"Color", "BaseUnit2", &AppSettings::ColorBaseUnit2},
    {"Color", "Distance2", &AppSettings::ColorDistance2},
    {"Color", "SpaceAdd2", &AppSettings::ColorSpaceAdd2},
    {"Color", "SpaceSub2", &AppSettings::ColorSpaceSub2},
    {"DeleteTemp", "Limit", &AppSettings::DeleteTempLimit, kDeleteTempLimitRange},
};
constexpr const char* kRecentSection = "LastFileName";
// Tied to the size of LastFileName, which has six slots with slot 0 unused; a larger count needs a
// larger array.
constexpr int kRecentCount = 5;
// Written after LastFileName, in a section of their own.
const Key kExtraKeys[] = {
    {"Extra", "Loupe", &AppSettings::LoupeFlag},
    {"Extra", "MeasureList", &AppSettings::MeasureListFlag},
    {"Extra", "PointSigma", &AppSettings::PointSigma},
    {"Extra", "DxfFolder", &AppSettings::DxfFolder},
    {"Extra", "CornerSnap", &AppSettings::CornerSnap, kCornerSnapRange},
};


// vmd.ini is a few kilobytes; anything this large is not a settings file.
constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

// Brings the file's bytes to UTF-8 without a byte order mark. The mark goes first, as it would
// otherwise stand in front of the first section header. Plain ASCII is valid UTF-8 and passes
// unchanged.
std::string DecodeSettingsText(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // A file carried over from a Windows installation is in the ANSI code page.
    if (!IsValidUtf8(text)) text = Cp932ToUtf8(text);
    return text;
}

// Tells whether a save writes this entry itself. A key missing from both tables counts as foreign,
// so a setting taken out of them stays in the user's file.
bool IsOwnKey(std::string_view section, std::string_view key) {
    for (const Key& k : kKeys)
        if (SameIniName(k.section, section) && SameIniName(k.key, key)) return true;
    for (const Key& k : kExtraKeys)
        if (SameIniName(k.section, section) && SameIniName(k.key, key)) return true;
    if (!SameIniName(kRecentSection, section)) return false;
    // Only the exact texts "1" to "5" are ours; a "6" in this section is foreign and is kept.
    for (int i = 1; i <= kRecentCount; ++i)
        if (key == std::to_string(i)) return true;
    return false;
}

// Sections and keys written by hand or by a newer version outlive a save: they
// follow our own keys, in the order the file on disk has them.
void KeepForeignEntries(const std::string& path, IniFile& ini) {
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(path, kMaxSettingsBytes);
    } catch (const FileError&) {
        return;  // nothing readable to keep
    }
    if (!text) return;
    // The old file is decoded as on loading, so foreign entries in Shift-JIS are carried over as
    // UTF-8. Our own keys are skipped because the old values would overwrite the new ones.
    for (const IniFile::Entry& e : IniFile::Parse(DecodeSettingsText(std::move(*text))).Entries())
        if (!IsOwnKey(e.section, e.key)) ini.Set(e.section, e.key, e.value);
}

// A decimal typed by hand: a text that is no number keeps the default, a number outside
// the range is clamped to it.
double ParsePointSigma(const std::string& text, double fallback) {
    double v = 0;
    try {
        v = StrToVal(text);
    } catch (const ConversionError&) {
        return fallback;
    }
    // Zero, negative and non-finite numbers give the fallback and are not clamped. Of the rest,
    // 0.001 becomes 0.01 and 80 becomes 50.
    if (!std::isfinite(v) || v <= 0) return fallback;
    return std::clamp(v, kPointSigmaMin, kPointSigmaMax);
}

// Copies one key into s. A key that is absent, or an integer that does not parse, leaves the
// member alone, so s has to hold the defaults beforehand. In s.**str the inner star follows the
// pointer from get_if, and .* applies the member pointer found there.
void ReadKey(const IniFile& ini, const Key& k, AppSettings& s) {
    if (auto* str = std::get_if<std::string AppSettings::*>(&k.field)) {
        if (auto v = ini.Get(k.section, k.key)) s.**str = *v;
    } else if (auto* num = std::get_if<int32_t AppSettings::*>(&k.field)) {
        if (auto v = ini.GetInt(k.section, k.key)) s.**num = k.range.clamp(*v);
    } else if (auto* flag = std::get_if<bool AppSettings::*>(&k.field)) {
        if (auto v = ini.GetInt(k.section, k.key)) s.**flag = *v != 0;
    } else if (auto* dec = std::get_if<double AppSettings::*>(&k.field)) {
        // The member's present value is the fallback. Every decimal row gets the limits of
        // PointSigma, so a second decimal setting would need its own.
        if (auto v = ini.Get(k.section, k.key)) s.**dec = ParsePointSigma(*v, s.**dec);
    }
}

// Mirrors ReadKey for the same four types. Ranges are not applied here: an integer goes out as it
// stands in s and is clamped when next read.
void WriteKey(IniFile& ini, const Key& k, const AppSettings& s) {
    if (auto* str = std::get_if<std::string AppSettings::*>(&k.field)) ini.Set(k.section, k.key, s.**str);
    else if (auto* num = std::get_if<int32_t AppSettings::*>(&k.field)) ini.SetInt(k.section, k.key, s.**num);
    else if (auto* flag = std::get_if<bool AppSettings::*>(&k.field)) ini.SetInt(k.section, k.key, s.**flag ? 1 : 0);
    else if (auto* dec = std::get_if<double AppSettings::*>(&k.field)) ini.Set(k.section, k.key, FormatGeneral(s.**dec));
}

// Compares the last four characters with ".tmp", ignoring ASCII case, so "A.TMP" matches and
// "a.tmp.bak" does not.
bool EndsWithTmp(const std::string& name) {
    static constexpr std::string_view kExt = ".tmp";
    if (name.size() < kExt.size()) return false;
    for (size_t i = 0; i < kExt.size(); ++i) {
        char c = name[name.size() - kExt.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExt[i]) return false;
    }
    return true;
}

}  // namespace

AppSettings AppSettings::Defaults(const std::string& exeFolder, const std::string& homeFolder,
                                  const std::string& samplesFolder) {
    // Members not set here keep the initial values from the header, and the recent list starts
    // empty.
    AppSettings s;
    s.ImageFolder = samplesFolder.empty() ? homeFolder : samplesFolder;
    s.PD25Folder = exeFolder;
    s.CsvFolder = homeFolder;
    s.Csv2Folder = homeFolder;
    s.PdfFolder = homeFolder;
    s.DxfFolder = homeFolder;
    return s;
}

AppSettings LoadAppSettings(const std::string& path, const AppSettings& defaults) {
    ErrorFrame frame("LoadAppSettings");
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(path, kMaxSettingsBytes);
    } catch (const FileError&) {
        return defaults;  // an unreadable settings file is treated like a missing one
    }
    if (!text) return defaults;
    return ParseAppSettings(std::move(*text), defaults);
}

AppSettings ParseAppSettings(std::string text, const AppSettings& defaults) {
    // Starting from the defaults is what makes a missing key harmless: ReadKey changes a member
    // only for a value it found.
    AppSettings s = defaults;
    const IniFile ini = IniFile::Parse(DecodeSettingsText(std::move(text)));
    for (const Key& k : kKeys) ReadKey(ini, k, s);
    for (int i = 1; i <= kRecentCount; ++i)
        if (auto v = ini.Get(kRecentSection, std::to_string(i))) s.LastFileName[i] = *v;
    for (const Key& k : kExtraKeys) ReadKey(ini, k, s);
    return s;
}

void SaveAppSettings(const std::string& path, const AppSettings& s) {
    ErrorFrame frame("SaveAppSettings");
    IniFile ini;
    for (const Key& k : kKeys) WriteKey(ini, k, s);
    for (int i = 1; i <= kRecentCount; ++i) ini.Set(kRecentSection, std::to_string(i), s.LastFileName[i]);
    for (const Key& k : kExtraKeys) WriteKey(ini, k, s);
    // Has to run before the write below, since the foreign entries come from the file that is
    // about to be replaced, and after our own keys so that they follow them.
    KeepForeignEntries(path, ini);
    WriteFileAtomically(path, ini.Text());
}

// With A B C D E, pushing C gives C A B D E, and pushing F gives F A B C D.
void PushRecentFile(AppSettings& s, const std::string& path) {
    int from = kRecentCount;  // not in the list: the oldest entry drops out
    for (int i = 1; i <= kRecentCount; ++i) {
        if (s.LastFileName[i] == path) {
            from = i;
            break;
        }
    }
    // Runs from the back so that each entry is copied before its slot is overwritten. When path is
    // already first, nothing moves.
    for (int i = from; i >= 2; --i) s.LastFileName[i] = s.LastFileName[i - 1];
    s.LastFileName[1] = path;
}

int DeleteOldWorkFiles(const std::string& tempFolder, int32_t limitDays, std::time_t now) {
    ErrorFrame frame("DeleteOldWorkFiles");
    if (limitDays <= 0) return 0;
    // Widened before multiplying: in 32 bits the product would overflow from 24856 days on.
    const int64_t limitSeconds = int64_t{limitDays} * 86400;
    std::error_code ec;
    // With an error code a missing or unreadable folder gives a count of 0 and no exception.
    std::filesystem::directory_iterator it(tempFolder, ec);
    if (ec) return 0;
    int deleted = 0;
    // When increment fails, the iterator becomes the end iterator, so the loop stops and the count
    // so far is returned.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !EndsWithTmp(name)) continue;
        const std::string path = it->path().string();
        struct stat st;
        // A file whose time cannot be read is kept; folders, links and devices are
        // never work files.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // With a limit of 2 days (172800 s) a file written at 1000000 goes from 1172800 on, that
        // second included. unlink runs only once the age test holds, and a file it cannot remove
        // is not counted.
        if (static_cast<int64_t>(st.st_mtime) + limitSeconds <= static_cast<int64_t>(now) &&
            ::unlink(path.c_str()) == 0)
            ++deleted;
    }
    return deleted;
}

}  // namespace vmd
