#include "document/work_files.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "document/atomic_file.h"
#include "document/setting_file.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

constexpr const char* kSaveFailedText = "設定情報を作業ファイルに保存できませんでした.";
constexpr const char* kKeepQuestion =
    "現在表示中の画像に対する基準等の設定が変更されています.\n現在の設定を保存しますか？";
constexpr const char* kReplaceUnreadQuestion =
    "この画像の保存済みの設定は, 画像を開いたときに読み込めませんでした.\n"
    "保存済みの設定を現在の設定で置き換えますか？";

// Far above any real setting (a million distances take 96 MB); a larger file is not ours.
constexpr size_t kMaxWorkFileBytes = size_t{512} << 20;

void CheckSettingNumber(int32_t n) {
    if (n < 1 || n > 5) ThrowIndexError(n, 6);
}

std::string NumberedFile(const std::string& folder, int32_t i) {
    return folder + "/" + std::to_string(i) + ".tmp";
}

std::string CrossLineFile(const std::string& folder, int32_t n) {
    return NumberedFile(folder, n == 4 || n == 5 ? 6 : 0);
}

std::string CopyFile(const std::string& folder, const std::string& key, int32_t i) {
    return folder + "/" + key + "[" + std::to_string(i) + "].tmp";
}

void EmptyCurrentPlane(Document& doc, int32_t n) {
    TBaseData& b = doc.Plane.Base;
    b.BaseState = 0;
    b.BaseLineWSet = 0;
    b.BaseLineHSet = 0;
    b.BaseUnitSet = 0;
    doc.Cross.CrossLineSet = 0;
    doc.Plane.DistanceCount = 0;
    doc.Plane.DistanceList.assign(1, TDistance{});
    doc.Plane.SpaceCount = 0;
    doc.Plane.SpaceList.assign(1, TSpace{});
    // The selection named items of the list that was just dropped.
    doc.SelDistanceNo = 0;
    doc.SelSpaceNo = 0;
    doc.WidthText = "1000";
    doc.HeightText = "1000";
    // In the two-plane setting the neighbour rectangle is the other plane, which the
    // exchange of planes between the loads of 5.tmp and 4.tmp has just put there;
    // clearing it would leave the loaded corrections out of force until the next
    // exchange. Settings 1 to 3 take it from the neighbour's file, or have none.
    if (n != 4 && n != 5) doc.Cross.OtherBaseState = 0;
    doc.Plane.ReferenceW = StrToVal(doc.WidthText);
    doc.Plane.ReferenceH = StrToVal(doc.HeightText);
}

void CommitSetting(Document& doc, SettingFileContent& c) {
    TBaseData& b = doc.Plane.Base;
    const TBaseData& f = c.Plane.Base;
    b.BaseState = f.BaseState;
    for (int i = 1; i <= 5; ++i) b.BasePoint[i] = f.BasePoint[i];
    b.BaseLineWSet = f.BaseLineWSet;
    b.BaseLineHSet = f.BaseLineHSet;
    for (int i = 1; i <= 2; ++i) {
        b.BaseLineW[i] = f.BaseLineW[i];
        b.BaseLineH[i] = f.BaseLineH[i];
        b.BaseUnit[i] = f.BaseUnit[i];
    }
    b.BaseUnitSet = f.BaseUnitSet;
    doc.Plane.DistanceCount = c.Plane.DistanceCount;
    doc.Plane.DistanceList = std::move(c.Plane.DistanceList);
    doc.Plane.SpaceCount = c.Plane.SpaceCount;
    doc.Plane.SpaceList = std::move(c.Plane.SpaceList);
    doc.WidthText = FormatGeneral(c.Plane.ReferenceW);
    doc.HeightText = FormatGeneral(c.Plane.ReferenceH);
    doc.Plane.ReferenceW = StrToVal(doc.WidthText);
    doc.Plane.ReferenceH = StrToVal(doc.HeightText);
    doc.EffectSettings = c.EffectSettings;
    // The lens choice is the picture's: a setting saved before it was made keeps it.
    if (c.Lens) doc.Lens = *c.Lens;
}

// Changed is the user's "something to keep" mark; a load is not an edit, whether it
// succeeds or fails.
class KeepChanged {
public:
    explicit KeepChanged(Document& doc) : doc_(doc), changed_(doc.Changed) {}
    ~KeepChanged() { doc_.Changed = changed_; }
    KeepChanged(const KeepChanged&) = delete;
    KeepChanged& operator=(const KeepChanged&) = delete;

private:
    Document& doc_;
    uint8_t changed_;
};

// Decodes a work file; a damaged one is renamed aside before the error goes on, so
// that the emptied setting saved next cannot replace it.
template <class Decode>
auto DecodeOrSetAside(const std::string& path, Decode decode) {
    try {
        return decode();
    } catch (const FileError& e) {
        const std::string kept = SetDamagedFileAside(path, std::time(nullptr));
        if (kept.empty()) throw;
        throw FileError(std::string(e.what()) + "\n壊れたファイルは「" + kept + "」として残しました.");
    }
}

[[noreturn]] void ThrowCollected(const std::vector<std::string>& failures) {
    std::string text;
    for (const std::string& f : failures) {
        if (!text.empty()) text += "\n";
        text += f;
    }
    throw FileError(text);
}

}  // namespace

bool SaveTemp(Document& doc, const std::string& tempFolder, int32_t n, Prompter& prompter) {
    ErrorFrame frame("SaveTemp");
    CheckSettingNumber(n);
    const std::string setting =
        EncodeSettingFile(doc.Plane, StrToVal(doc.WidthText), StrToVal(doc.HeightText), doc.EffectSettings, doc.Lens);
    const std::string cross = EncodeCrossLineFile(doc.Cross);
    try {
        WriteFileAtomically(NumberedFile(tempFolder, n), setting);
        WriteFileAtomically(CrossLineFile(tempFolder, n), cross);
    } catch (const FileError&) {
        prompter.Warn(kSaveFailedText);
        return false;
    }
    return true;
}

bool LoadTemp(Document& doc, const std::string& tempFolder, int32_t n) {
    ErrorFrame frame("LoadTemp");
    CheckSettingNumber(n);
    KeepChanged keep(doc);
    EmptyCurrentPlane(doc, n);

    bool found = false;
    std::optional<SettingFileContent> setting;
    std::optional<CrossLineContent> cross;
    std::optional<NeighbourRectangle> neighbour;
    const std::string settingPath = NumberedFile(tempFolder, n);
    if (std::optional<std::string> bytes = ReadWholeFile(settingPath, kMaxWorkFileBytes)) {
        found = true;
        setting = DecodeOrSetAside(settingPath, [&] { return DecodeSettingFile(*bytes, settingPath); });
    }
    // The cross-line file is shared by settings 1 to 3. It is read even when this setting
    // has no file yet: otherwise a visit to an unused setting would save an empty cross
    // line over the one the user fixed for settings 1 and 2.
    const std::string crossPath = CrossLineFile(tempFolder, n);
    if (std::optional<std::string> crossBytes = ReadWholeFile(crossPath, kMaxWorkFileBytes))
        cross = DecodeOrSetAside(crossPath, [&] { return DecodeCrossLineFile(*crossBytes, crossPath); });
    if (n == 1 || n == 2) {
        if (std::optional<std::string> bytes = ReadWholeFile(NumberedFile(tempFolder, 3 - n), kMaxWorkFileBytes)) {
            found = true;
            neighbour = DecodeNeighbourRectangle(*bytes);
        }
    }

    if (setting) CommitSetting(doc, *setting);
    if (cross) {
        doc.Cross.CrossLineSet = cross->CrossLineSet;
        doc.Cross.CrossLinePoint = cross->CrossLinePoint;
    }
    if (neighbour) {
        doc.Cross.OtherBaseState = neighbour->OtherBaseState;
        for (int i = 1; i <= 5; ++i) doc.Cross.OtherBasePoint[i] = neighbour->OtherBasePoint[i];
    }
    if (doc.Plane.Base.BaseState == 1) doc.Recalculate();
    return found;
}

std::string WorkFileKey(const std::string& imageFileName, int32_t checkSum) {
    return std::filesystem::path(imageFileName).stem().string() + "_" + std::to_string(checkSum);
}

void SaveSet(Document& doc, const std::string& tempFolder, Prompter& prompter) {
    ErrorFrame frame("SaveSet");
    if (doc.Changed != 1) return;
    if (!prompter.AskYesNo(kKeepQuestion)) return;
    const std::string key = WorkFileKey(doc.ImageFileName, doc.ImageCheckSum);
    if (doc.KeptCopiesUnread) {
        bool anyKept = false;
        for (int32_t i = 0; i <= 6; ++i) anyKept = anyKept || RegularFileExists(CopyFile(tempFolder, key, i));
        if (anyKept && !prompter.AskYesNo(kReplaceUnreadQuestion)) return;
    }
    std::vector<std::string> failures;
    for (int32_t i = 0; i <= 6; ++i) {
        const std::string work = NumberedFile(tempFolder, i);
        if (!RegularFileExists(work)) continue;
        try {
            CopyFileAtomically(work, CopyFile(tempFolder, key, i), kMaxWorkFileBytes);
        } catch (const FileError& e) {
            failures.push_back(e.what());
        }
    }
    if (!failures.empty()) ThrowCollected(failures);
    doc.KeptCopiesUnread = false;
}

void LoadSet(Document& doc, const std::string& tempFolder) {
    ErrorFrame frame("LoadSet");
    doc.KeptCopiesUnread = false;
    try {
        LoadSetInto(WorkFileKey(doc.ImageFileName, doc.ImageCheckSum), tempFolder, tempFolder);
    } catch (...) {
        doc.KeptCopiesUnread = true;
        throw;
    }
}

int LoadSetInto(const std::string& key, const std::string& tempFolder, const std::string& workFolder) {
    std::vector<std::string> failures;
    int copies = 0;
    for (int32_t i = 0; i <= 6; ++i) {
        const std::string work = NumberedFile(workFolder, i);
        const std::string copy = CopyFile(tempFolder, key, i);
        auto remove = [&] {
            try {
                RemoveFileIfPresent(work);
            } catch (const FileError& e) {
                failures.push_back(e.what());
            }
        };
        if (!RegularFileExists(copy)) {
            remove();
            continue;
        }
        ++copies;
        try {
            CopyFileAtomically(copy, work, kMaxWorkFileBytes);
        } catch (const FileError& e) {
            failures.push_back(e.what());
            remove();
        }
    }
    if (!failures.empty()) ThrowCollected(failures);
    return copies;
}

}  // namespace vmd
