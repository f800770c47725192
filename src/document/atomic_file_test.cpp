/*
 * Runs the file writer and the removal of old temporaries against real folders, links, devices and
 * pipes, and checks the whole folder listing afterwards, so that a forgotten temporary fails a
 * test. WriteMessage goes through the throwing call and compares the message shown to the user;
 * the other write tests mostly use TryWriteFileAtomically, whose result is 0 or an errno value.
 * The pipe tests need a second thread, as writer and reader must work at the same time. The tests
 * of stale files pass in their own clock, so ages are exact to the second.
 */
#include "document/atomic_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "document/file_test_support.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

using testing_files::ReadBytes;
using testing_files::ScratchFolder;
using testing_files::WriteBytes;

// lstat does not follow a link, so a link reports S_IFLNK whatever it points to. The result is 0
// when the path cannot be looked up, which equals none of the S_IF types compared here.
mode_t TypeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// An empty result means that no FileError was thrown. Any other exception passes through and fails
// the test.
std::string WriteMessage(const std::string& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path, bytes);
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

TEST(WriteFileAtomically, AFailureSaysWhyInJapanese) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("taken.csv"));
    // A regular file used as a folder makes the system report ENOTDIR, while a missing folder
    // gives ENOENT. Both are expected to lead to the same message.
    WriteBytes(folder.file("file"), "a file, no folder");
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {folder.file("missing/out.csv"), "ファイル「" + folder.file("missing/out.csv") + "」に書き込めませんでした (保存先のフォルダがありません)"},
        {folder.file("file/out.csv"), "ファイル「" + folder.file("file/out.csv") + "」に書き込めませんでした (保存先のフォルダがありません)"},
        {folder.file("taken.csv"), "ファイル「" + folder.file("taken.csv") + "」に書き込めませんでした (同じ名前のフォルダがあります)"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteMessage(c.path, "new"), c.says);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"file", "taken.csv"})) << "no temporary left";
}

// A link keeps being a link; the file at the end of its chain gets the bytes, through a
// temporary beside that file.
TEST(WriteFileAtomically, ALinkStaysAndItsTargetIsReplaced) {
    ScratchFolder here, there;
    WriteBytes(there.file("target.csv"), "old");
    ::chmod(there.file("target.csv").c_str(), 0640);
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name here -> where it points
        std::string target;
    } cases[] = {
        {"relative", {{"out.csv", "../" + std::filesystem::path(there.path()).filename().string() + "/target.csv"}}, there.file("target.csv")},
        {"absolute, other folder", {{"out.csv", there.file("target.csv")}}, there.file("target.csv")},
        {"a chain of two", {{"out.csv", "hop.csv"}, {"hop.csv", there.file("target.csv")}}, there.file("target.csv")},
        {"to a file not there yet", {{"out.csv", there.file("new.csv")}}, there.file("new.csv")},
    };
    // The cases build on one another in the same two folders: the first three replace target.csv
    // and the last one creates new.csv. The listings are therefore taken afresh in each round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, to] : c.links) std::filesystem::create_symlink(to, here.file(name));
        // Taken after the links are made and before the write, so a difference later can only come
        // from the write.
        const std::vector<std::string> linkNames = here.entries();
        const std::vector<std::string> targetNames = there.entries();
        WriteFileAtomically(here.file("out.csv"), c.what);
        EXPECT_EQ(here.entries(), linkNames);
        for (const auto& [name, to] : c.links) EXPECT_EQ(TypeOf(here.file(name)), S_IFLNK) << name;
        EXPECT_EQ(ReadBytes(c.target), c.what);
        EXPECT_EQ(TypeOf(c.target), S_IFREG);
        std::vector<std::string> expected = targetNames;
        // Only the last case gets here: {target.csv} grows by new.csv and is sorted to {new.csv,
        // target.csv}, the order in which the listing is compared.
        if (!std::count(expected.begin(), expected.end(), std::filesystem::path(c.target).filename().string())) {
            expected.push_back(std::filesystem::path(c.target).filename().string());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(there.entries(), expected) << "no temporary left";
        // This removes the link itself and not its target, which frees the name out.csv for the
        // next case.
        for (const auto& [name, to] : c.links) std::filesystem::remove(here.file(name));
    }
    struct stat st;
    ASSERT_EQ(::stat(there.file("target.csv").c_str(), &st), 0);
    // The mode was set once before the loop, so it has to survive all three replacements of
    // target.csv. The mask drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";

    // The link names itself, so following it never ends at a file. The write must give up with
    // ELOOP and leave the link alone.
    std::filesystem::create_symlink("loop.csv", here.file("loop.csv"));
    EXPECT_EQ(TryWriteFileAtomically(here.file("loop.csv"), "x"), ELOOP);
    EXPECT_EQ(here.entries(), std::vector<std::string>{"loop.csv"});
}

// A device under the name is written into, never replaced by a regular file, and a
// failed write is a failure.
TEST(WriteFileAtomically, ADeviceIsWrittenIntoAndItsFailureReported) {
    ScratchFolder folder;
    // Making device nodes takes a privilege that ordinary users lack, so their runs end here as
    // skipped and not as failed.
    if (::mknod(folder.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(folder.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make device nodes here";
    const struct {
        const char* name;
        std::string says;
    } cases[] = {
        {"full", "ファイル「" + folder.file("full") + "」に書き込めませんでした (ディスクに空きがありません)"},
        {"null", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteMessage(folder.file(c.name), std::string(100000, 'x')), c.says);
        // Had a temporary been renamed over the node, the type would now be S_IFREG.
        EXPECT_EQ(TypeOf(folder.file(c.name)), S_IFCHR);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"full", "null"})) << "no temporary left";
}

// The test reads its end of a named pipe with a timeout, so that a write that never
// comes cannot hang it.
class NamedPipe : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the pipe
    // being there.
    void SetUp() override { ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); }

    // The read end, opened before the writer so that it finds a reader.
    int openReader() { return ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

    // Reads until the writer closes its end, `limit` bytes came or nothing comes for long.
    static std::string ReadSome(int fd, size_t limit) {
        std::string got;
        char buf[65536];
        while (got.size() < limit) {
            struct pollfd p = {fd, POLLIN, 0};
            // The 30 seconds hold for each wait and not for the whole read. A timeout returns 0
            // and an error returns -1; both end the loop with what has come so far.
            if (::poll(&p, 1, 30000) <= 0) break;
            // The size is capped by what is still wanted, so a limit of 1 takes exactly one byte
            // and leaves the rest in the pipe.
            const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - got.size()));
            // The descriptor is non-blocking, so a read may find nothing; polling again waits
            // without spinning.
            if (n < 0 && errno == EAGAIN) continue;
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

    // Must stay declared before pipe, whose initializer calls folder.file; members are initialized
    // in order of declaration.
    ScratchFolder folder;
    std::string pipe = folder.file("pipe");
};

TEST_F(NamedPipe, AReaderGetsTheBytesAndThePipeStays) {
    const std::string bytes(300000, 'p');  // more than the pipe holds at once
    const int reader = openReader();
    ASSERT_GE(reader, 0);
    // Neither success nor an errno value, so a result that was never stored would show. It may be
    // read only after join.
    int err = -1;
    // The write cannot finish until someone empties the pipe, so on the test's own thread it would
    // wait for a reader that never gets its turn.
    std::thread writer([&] { err = TryWriteFileAtomically(pipe, bytes); });
    // One byte more than expected (300001) keeps the loop reading until the writer closes its end,
    // so surplus bytes would be noticed too.
    const std::string got = ReadSome(reader, bytes.size() + 1);
    ::close(reader);
    writer.join();
    EXPECT_EQ(err, 0);
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(TypeOf(pipe), S_IFIFO);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});
}

TEST_F(NamedPipe, NoReaderOrOneThatLeavesIsAFailureNotAWaitOrASignal) {
    // Must come before openReader: ENXIO is what a non-blocking open for writing gives on a pipe
    // that nobody has open for reading.
    EXPECT_EQ(TryWriteFileAtomically(pipe, "nobody reads"), ENXIO);

    // The reader takes the first bytes and goes: the writer gets EPIPE, and SIGPIPE does not
    // end the program.
    const int reader = openReader();
    ASSERT_GE(reader, 0);
    int err = -1;
    // 1 << 20 is 1048576 bytes, far beyond the 65536 a Linux pipe holds by default, so the writer
    // is still busy when the reader closes.
    std::thread writer([&] { err = TryWriteFileAtomically(pipe, std::string(1 << 20, 'x')); });
    // EXPECT and not ASSERT: returning here would destroy a thread not yet joined, which ends the
    // whole program.
    EXPECT_EQ(ReadSome(reader, 1).size(), 1u);
    ::close(reader);
    writer.join();
    EXPECT_EQ(err, EPIPE);
    EXPECT_EQ(TypeOf(pipe), S_IFIFO);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});
}

class StaleTemporaries : public ::testing::Test {
protected:
    static constexpr std::time_t kNow = 1800000000;

    void Make(const std::string& name, std::time_t lastWrite) {
        WriteBytes(folder.file(name), std::string(4096, 'x'));
        // Set after the content is written, since writing moves the time to the present. The first
        // entry is the access time, the second the modification time.
        const struct timespec times[2] = {{lastWrite, 0}, {lastWrite, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0), 0);
    }
    ScratchFolder folder;
};

// A name fits when it is a dot, a target name, a dot, six letters or digits and .tmp. The first
// three files fit and are at least 60 seconds old, hence the count of 3; each other entry misses
// one condition.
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
    // The link points to a regular file a day old, so a check that followed links would wrongly
    // take it for a stale temporary.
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
    // A folder that does not exist counts as nothing removed and is no error.
    EXPECT_EQ(RemoveStaleTemporaries("/nonexistent/vmd", "", kNow), 0);
}

// A link's temporaries are beside its target, and only those of that file go.
TEST_F(StaleTemporaries, ThoseOfAWriteAreLookedForWhereItPutsThem) {
    ScratchFolder links;
    std::filesystem::create_symlink(folder.file("wall.csv"), links.file("out.csv"));
    Make(".wall.csv.q9Q9q9.tmp", kNow - 3600);
    Make(".wall.csv.a1B2c3.tmp", kNow - 10);
    Make(".out.csv.q9Q9q9.tmp", kNow - 3600);
    // Of the two files named after wall.csv only the one an hour old goes; the other is 10 seconds
    // old. The one named after the link stays, although it is old enough.
    EXPECT_EQ(RemoveStaleTemporariesOf(links.file("out.csv"), kNow), 1);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{".out.csv.q9Q9q9.tmp", ".wall.csv.a1B2c3.tmp"}));
    // Here out.csv is a plain name in this folder, so the file spared above now matches. No file
    // out.csv needs to exist for that.
    EXPECT_EQ(RemoveStaleTemporariesOf(folder.file("out.csv"), kNow), 1);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{".wall.csv.a1B2c3.tmp"});
}

}  // namespace
}  // namespace vmd
