#pragma once
// Pieces shared by the text exports (CSV, SD).
#include <cstdint>
#include <filesystem>
#include <string>

namespace vmd {

// Lines end in CR LF, as the programs on the receiving side expect.
inline const std::string kExportLineEnd = "\r\n";

// Groups 0 to 5 (the items of the group selector).
inline constexpr int32_t kExportGroupCount = 6;

// "%d, %d": a group and the number of its records.
inline std::string GroupLine(int32_t group, int count) {
    return std::to_string(group) + ", " + std::to_string(count) + kExportLineEnd;
}

// The name an export of the picture proposes: the picture's file name without folder,
// its extension replaced by `extension` (".csv", ".jts").
inline std::string ExportFileName(const std::string& imageFileName, const std::string& extension) {
    return std::filesystem::path(imageFileName).stem().string() + extension;
}

}  // namespace vmd
