// A file dialog never starts where Qt's file-type probe can block: on /proc, /sys or /dev
// under any name, or in a folder that is gone.
#include "app/dialog_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(DialogFolder, PseudoFileSystemsUnderAnyName) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString linkToProc = tmp.filePath(QStringLiteral("proc-link"));
    // canonicalFilePath follows the link to a path below /proc, so the harmless name in the
    // temporary folder does not hide it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), linkToProc));
    const struct {
        QString folder;
        bool pseudo;
    } cases[] = {
        {QStringLiteral("/proc"), true},
        {QStringLiteral("/proc/self/fd"), true},
        {QStringLiteral("/sys/kernel"), true},
        {QStringLiteral("/dev"), true},
        {QStringLiteral("/dev/shm"), true},
        {QStringLiteral("/proc/../proc"), true},
        {linkToProc, true},
        {tmp.path(), false},
        {QDir::homePath(), false},
        {QStringLiteral("/devices"), false},  // a name that only starts like /dev
    };
    // /dev/shm is caught by its path before statfs is asked. /devices passes the path check
    // because the comparison is with "/dev/", slash included; where no such folder exists, statfs
    // fails and the answer is false as well.
    for (const auto& c : cases) EXPECT_EQ(OnPseudoFileSystem(c.folder), c.pseudo) << c.folder.toStdString();
}

TEST(DialogFolder, FallsBackToAFolderThatCanBeShown) {
    QTemporaryDir picture;
    QTemporaryDir remembered;
    ASSERT_TRUE(picture.isValid() && remembered.isValid());
    // This path is never created, so isDir is false for it just as for a folder deleted later.
    const QString gone = remembered.filePath(QStringLiteral("removed since"));
    const struct {
        QString wanted, fallback, expected;
    } cases[] = {
        {remembered.path(), picture.path(), remembered.path()},
        {QStringLiteral("/proc"), picture.path(), picture.path()},
        {QStringLiteral("/sys/class"), picture.path(), picture.path()},
        {gone, picture.path(), picture.path()},
        {QString(), picture.path(), picture.path()},
        {QStringLiteral("/proc"), QStringLiteral("/dev"), QDir::homePath()},
        {gone, gone, QDir::homePath()},
    };
    // The empty wanted folder is refused before the disk is touched. With /proc and /dev, or the
    // same missing folder twice, both choices fail and the home folder is returned without a check
    // of its own.
    for (const auto& c : cases)
        EXPECT_EQ(SafeDialogFolder(c.wanted, c.fallback), c.expected) << c.wanted.toStdString();
}

}  // namespace
}  // namespace vmd
