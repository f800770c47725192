/*
 * Picks the data folder by fixed precedence; only the program's own folder is looked up on disk,
 * and nothing is created.
 */
#include "document/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vmd {

namespace {

// stat follows links, so a link to a writable folder counts.
bool IsWritableFolder(const std::string& folder) {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

std::string ChooseDataFolder(const std::string& exeFolder, const std::string& given,
                             const std::string& userDataLocation) {
    if (!given.empty()) return given;
    if (IsWritableFolder(exeFolder)) return exeFolder;
    return userDataLocation;
}

}  // namespace vmd
