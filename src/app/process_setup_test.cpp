// The process set-up: a write past the file-size limit fails instead of ending the program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/process_setup.h"
#include "document/atomic_file.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

TEST(PrepareProcess, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("1.tmp")).toStdString();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrepareProcess();
        const struct rlimit limit = {4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        try {
            WriteFileAtomically(path, std::string(100000, 'x'));
        } catch (const FileError&) {
            _exit(0);  // the normal "could not save" path
        }
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Neither the file nor a temporary of it stays.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
}  // namespace vmd
