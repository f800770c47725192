#include "batch/kept_measurements.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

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

}  // namespace

Document ReadWorkingSet(const std::string& folder, int32_t setting) {
    Document doc;
    doc.CurrentSetting = setting;
    // Setting 1 comes back as opening the picture brings it, the others as switching
    // to them does.
    if (setting == 1) LoadTemp(doc, folder, 1);
    else ReadSetting(doc, folder);
    return doc;
}

Document ReadKeptMeasurements(const std::string& tempFolder, const std::string& picturePath, int32_t checkSum,
                              int32_t setting) {
    const std::string key = WorkFileKey(picturePath, checkSum);
    ScratchWorkingSet scratch;
    if (LoadSetInto(key, tempFolder, scratch.path()) == 0)
        throw NothingKeptError("この画像の計測データは保存されていません (" + tempFolder + "/" + key + "[n].tmp)");
    try {
        return ReadWorkingSet(scratch.path(), setting);
    } catch (const FileError& e) {
        // The private copy's name would mean nothing to the user: name the kept copy.
        std::string text = e.what();
        for (int i = 0; i <= 6; ++i)
            ReplaceAll(text, scratch.path() + "/" + std::to_string(i) + ".tmp",
                       tempFolder + "/" + key + "[" + std::to_string(i) + "].tmp");
        throw FileError(text);
    }
}

}  // namespace vmd
