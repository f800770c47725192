#include "document/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "document/file_test_support.h"

namespace vmd {
namespace {

using testing_files::ScratchFolder;
using testing_files::WriteBytes;

class StaleTemporaries : public ::testing::Test {
protected:
    static constexpr std::time_t kNow = 1800000000;

    void Make(const std::string& name, std::time_t lastWrite) {
        WriteBytes(folder.file(name), std::string(4096, 'x'));
        const struct timespec times[2] = {{lastWrite, 0}, {lastWrite, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0), 0);
    }
    ScratchFolder folder;
};

TEST_F(StaleTemporaries, OnlyOurOwnTemporariesOlderThanAMinuteGo) {
    Make(".1.tmp.Ab12Cd.tmp", kNow - 3600);
    Make(".wall_5120[3].tmp.zzzzzz.tmp", kNow - 60);  // exactly a minute
    Make(".vmd.ini.q9Q9q9.tmp", kNow - 86400);
    Make(".2.tmp.Ab12Cd.tmp", kNow - 59);             // a save in progress elsewhere
    Make("1.tmp", kNow - 86400);                      // a work file
    Make(".1.tmp.Ab1-Cd.tmp", kNow - 3600);           // not what mkstemp makes
    Make(".1.tmp.Ab12C.tmp", kNow - 3600);
    Make("..Ab12Cd.tmp", kNow - 3600);                // no target name
    Make("x.1.tmp.Ab12Cd.tmp", kNow - 3600);
    Make(".notes.Ab12Cd.txt", kNow - 3600);
    std::filesystem::create_directory(folder.file(".dir.Ab12Cd.tmp"));
    std::filesystem::create_symlink(folder.file("1.tmp"), folder.file(".link.Ab12Cd.tmp"));

    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), "", kNow), 3);
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"..Ab12Cd.tmp", ".1.tmp.Ab1-Cd.tmp", ".1.tmp.Ab12C.tmp", ".2.tmp.Ab12Cd.tmp",
                                        ".dir.Ab12Cd.tmp", ".link.Ab12Cd.tmp", ".notes.Ab12Cd.txt", "1.tmp",
                                        "x.1.tmp.Ab12Cd.tmp"}));
}

TEST_F(StaleTemporaries, ATargetNameLimitsThemToThatFile) {
    Make(".vmd.ini.q9Q9q9.tmp", kNow - 3600);
    Make(".other.q9Q9q9.tmp", kNow - 3600);
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), "vmd.ini", kNow), 1);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{".other.q9Q9q9.tmp"}));
    EXPECT_EQ(RemoveStaleTemporaries("/nonexistent/vmd", "", kNow), 0);
}

}  // namespace
}  // namespace vmd
