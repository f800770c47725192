// Saves killed at random moments: a child process saves a working set of several
// megabytes over and over, with the copies kept for its picture, and is killed with
// SIGKILL. Every work file must then be the whole old or the whole new one, and the
// clean-up at the next start must remove the temporaries the kills left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ctime>
#include <random>
#include <thread>

#include "document/atomic_file.h"
#include "document/file_test_support.h"
#include "document/work_files.h"

namespace vmd {
namespace {

using testing_files::P;
using testing_files::ReadBytes;
using testing_files::ScratchFolder;
using testing_files::ScriptedPrompter;

// A picture's document with `distances` distances: 96 bytes each on disk.
Document Measured(int distances, double shift) {
    Document doc;
    doc.ImageFileName = "/photos/wall.jpg";
    doc.ImageCheckSum = 5120;
    for (int i = 0; i < distances; ++i) doc.AddDistance(P(i + shift, i), P(i + 1, i + shift), false);
    doc.Cross.CrossLineSet = 1;
    doc.Cross.CrossLinePoint = P(shift, shift);
    doc.Changed = 1;
    return doc;
}

// Settings 1 to 3 and the copies kept for the picture, as closing the program does.
void SaveWorkingSet(Document& doc, const std::string& folder, Prompter& prompter) {
    for (int n = 1; n <= 3; ++n) SaveTemp(doc, folder, n, prompter);
    SaveSet(doc, folder, prompter);
}

bool IsTemporary(const std::string& name) { return !name.empty() && name.front() == '.'; }

TEST(KilledSaves, LeaveEveryWorkFileWholeAndTheirTemporariesAreCleanedAtTheNextStart) {
    ScriptedPrompter yes;
    Document versions[2] = {Measured(30000, 0), Measured(20000, 0.5)};  // 2.9 and 1.9 MB per setting
    // The bytes each version gives every file, written once without interruption.
    std::map<std::string, std::string> expected[2];
    for (int v = 0; v < 2; ++v) {
        ScratchFolder clean;
        SaveWorkingSet(versions[v], clean.path(), yes);
        for (const std::string& name : clean.entries()) expected[v][name] = *ReadBytes(clean.file(name));
    }
    ASSERT_EQ(expected[0].size(), 8u);  // 0..3.tmp and wall_5120[0..3].tmp

    ScratchFolder temp;
    SaveWorkingSet(versions[0], temp.path(), yes);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> moment(0, 300);
    int kills = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ScriptedPrompter answers;
            for (int i = 0;; ++i) SaveWorkingSet(versions[i % 2 == 0 ? 1 : 0], temp.path(), answers);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        kills += WIFSIGNALED(status) ? 1 : 0;

        for (const std::string& name : temp.entries()) {
            if (IsTemporary(name)) continue;
            SCOPED_TRACE("round " + std::to_string(round) + ", " + name);
            ASSERT_TRUE(expected[0].count(name)) << "a file that is no work file";
            const std::string bytes = *ReadBytes(temp.file(name));
            EXPECT_TRUE(bytes == expected[0][name] || bytes == expected[1][name]) << bytes.size() << " bytes";
        }
    }
    EXPECT_EQ(kills, 25);

    // The next start, a minute or more after the kills.
    std::vector<std::string> leftovers;
    for (const std::string& name : temp.entries())
        if (IsTemporary(name)) leftovers.push_back(name);
    RecordProperty("temporaries_left_by_kills", static_cast<int>(leftovers.size()));
    EXPECT_EQ(RemoveStaleTemporaries(temp.path(), "", std::time(nullptr) + 61), static_cast<int>(leftovers.size()));
    for (const std::string& name : temp.entries()) EXPECT_FALSE(IsTemporary(name)) << name;
    EXPECT_EQ(temp.entries().size(), 8u);
}

}  // namespace
}  // namespace vmd
