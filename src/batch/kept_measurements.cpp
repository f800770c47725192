#include "batch/kept_measurements.h"

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "document/atomic_file.h"
#include "document/setting_read.h"
#include "document/work_files.h"

namespace vmd {

namespace {

// A fresh private folder, removed with its content at the end of the scope.
class ScratchWorkingSet {
public:
    ScratchWorkingSet() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vmd-export-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) == nullptr) throw FileError("作業用の一時フォルダを作成できませんでした (" + pattern + ")");
        path_ = buf.data();
    }
    ~ScratchWorkingSet() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchWorkingSet(const ScratchWorkingSet&) = delete;
    ScratchWorkingSet& operator=(const ScratchWorkingSet&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// As large as a work file the program reads.
constexpr size_t kWorkFileLimit = size_t{512} << 20;

std::string Numbered(const std::string& folder, int i) { return folder + "/" + std::to_string(i) + ".tmp"; }

// Reads the setting from the private working set. Its files are copies, so the reading
// may do with them what it does with a working set (a damaged file is set aside there);
// errors name `original(i)` for the copy i.tmp, and only their first line, the
// damage itself, is kept.
Document ReadPrivateCopy(const ScratchWorkingSet& scratch, int32_t setting,
                         const std::function<std::string(int)>& original) {
    Document doc;
    doc.CurrentSetting = setting;
    try {
        // Setting 1 comes back as opening the picture brings it, the others as switching
        // to them does.
        if (setting == 1) LoadTemp(doc, scratch.path(), 1);
        else ReadSetting(doc, scratch.path());
    } catch (const FileError& e) {
        std::string text = e.what();
        text = text.substr(0, text.find('\n'));
        for (int i = 0; i <= 6; ++i) ReplaceAll(text, Numbered(scratch.path(), i), original(i));
        throw FileError(text);
    }
    return doc;
}

}  // namespace

Document ReadWorkingSet(const std::string& folder, int32_t setting) {
    ScratchWorkingSet scratch;
    for (int i = 0; i <= 6; ++i)
        if (RegularFileExists(Numbered(folder, i)))
            CopyFileAtomically(Numbered(folder, i), Numbered(scratch.path(), i), kWorkFileLimit);
    return ReadPrivateCopy(scratch, setting, [&](int i) { return Numbered(folder, i); });
}

Document ReadKeptMeasurements(const std::string& tempFolder, const std::string& picturePath, int32_t checkSum,
                              int32_t setting) {
    const std::string key = WorkFileKey(picturePath, checkSum);
    ScratchWorkingSet scratch;
    if (LoadSetInto(key, tempFolder, scratch.path()) == 0)
        throw NothingKeptError("この画像の計測データは保存されていません (" + tempFolder + "/" + key + "[n].tmp)");
    return ReadPrivateCopy(scratch, setting,
                           [&](int i) { return tempFolder + "/" + key + "[" + std::to_string(i) + "].tmp"; });
}

}  // namespace vmd
