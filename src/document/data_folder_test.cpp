/*
 * Checks the order in which ChooseDataFolder picks a folder: a given path, then the program's
 * folder, then the user location.
 */
#include "document/data_folder.h"

#include <gtest/gtest.h>

#include "document/file_test_support.h"

namespace vmd {
namespace {

TEST(ChooseDataFolder, GivenThenWritableProgramFolderThenUserLocation) {
    testing_files::ScratchFolder exe;
    const std::string user = "/home/someone/.local/share/Vermada";
    EXPECT_EQ(ChooseDataFolder(exe.path(), "/data", user), "/data");
    EXPECT_EQ(ChooseDataFolder(exe.path(), "", user), exe.path());
    EXPECT_EQ(ChooseDataFolder(exe.path() + "/missing", "", user), user);
    // Existing is not enough: a regular file is passed over too.
    testing_files::WriteBytes(exe.file("vmd"), "program");
    EXPECT_EQ(ChooseDataFolder(exe.file("vmd"), "", user), user);  // not a folder
}

}  // namespace
}  // namespace vmd
