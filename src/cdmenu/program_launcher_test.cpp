#include "cdmenu/program_launcher.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "cdmenu/disc_test_folder.h"

namespace vmd {
namespace {

// Writes its working folder and each argument on a line of out.txt.
const QByteArray kArgsScript = "#!/bin/sh\npwd > out.txt\nfor a in \"$@\"; do echo \"[$a]\" >> out.txt; done\n";

TEST(ProgramLauncher, ResolvesCommands) {
    DiscTestFolder disc;
    disc.Write(QStringLiteral("setup/setup.sh"), kArgsScript, true);
    ProgramLauncher launcher(disc.Path());
    // The expected path is looked up on the machine at hand, since sh does not live in the same
    // folder everywhere.
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    // setup.exe is neither on the disc nor expected on the PATH, so it resolves to the place in
    // the menu folder where it was looked for, and Open can then report it missing. The absolute
    // x.pdf does not exist either: resolving a path does not require the file.
    const struct {
        QString command;
        QString path;
    } cases[] = {
        {QStringLiteral("setup/setup.sh"), disc.FilePath(QStringLiteral("setup/setup.sh"))},
        {QStringLiteral(" setup\\setup.sh "), disc.FilePath(QStringLiteral("setup/setup.sh"))},
        {QStringLiteral("./setup/../setup/setup.sh"), disc.FilePath(QStringLiteral("setup/setup.sh"))},
        {disc.FilePath(QStringLiteral("x.pdf")), disc.FilePath(QStringLiteral("x.pdf"))},
        {QStringLiteral("sh"), sh},                                      // a bare name from the PATH
        {QStringLiteral("setup.exe"), disc.FilePath(QStringLiteral("setup.exe"))},
        {QStringLiteral("bin/sh"), disc.FilePath(QStringLiteral("bin/sh"))},  // a path never searches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        EXPECT_EQ(launcher.ResolveCommand(c.command), c.path);
    }
}

TEST(ProgramLauncher, ResultCodesOfWhatCannotStart) {
    DiscTestFolder disc;
    disc.Write(QStringLiteral("noexec.sh"), kArgsScript, false);
    // The ELF bytes at the start are enough to be taken for a program, and the execute bit is set,
    // so only the start itself fails: that gives the bad format code and not access denied.
    disc.Write(QStringLiteral("broken"), "\x7F" "ELF this is no program", true);
    RecordingDesktop desktop;
    ProgramLauncher launcher(disc.Path(), desktop.Opener());
    // setup.exe would lie directly in the disc folder, which exists, so the file is what is
    // missing. For no/such/folder/setup.sh the parent folder is absent, which has its own code.
    const struct {
        QString command;
        int code;
    } cases[] = {
        {QStringLiteral("setup.exe"), kOpenFileNotFound},
        {QStringLiteral("no/such/folder/setup.sh"), kOpenPathNotFound},
        {QStringLiteral("noexec.sh"), kOpenAccessDenied},  // a script without permission to run
        {QStringLiteral("broken"), kOpenBadFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        EXPECT_EQ(launcher.Open(c.command, QString()), c.code);
        // A failed start must leave no process behind, or the next case would be refused as
        // already running.
        EXPECT_FALSE(launcher.ProgramRunning());
    }
    // A program that cannot start must not be offered to the desktop as a document instead.
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST(ProgramLauncher, DocumentsAndFoldersGoToTheDesktop) {
    DiscTestFolder disc;
    disc.Write(QStringLiteral("manual.pdf"), "%PDF-1.4\n");
    // The execute bit is set on purpose: the content decides, and this text begins with neither
    // the ELF bytes nor "#!".
    disc.Write(QStringLiteral("readme.txt"), "text with an execute bit, as on some discs", true);
    disc.Write(QStringLiteral("samples/a.jpg"), "x");
    RecordingDesktop desktop;
    ProgramLauncher launcher(disc.Path(), desktop.Opener());
    EXPECT_EQ(launcher.Open(QStringLiteral("manual.pdf"), QStringLiteral("-x")), kOpenDone);
    EXPECT_EQ(launcher.Open(QStringLiteral("readme.txt"), QString()), kOpenDone);
    EXPECT_EQ(launcher.Open(QStringLiteral("samples"), QString()), kOpenDone);
    EXPECT_FALSE(launcher.ProgramRunning());
    ASSERT_EQ(desktop.opened.size(), 3);
    // The "-x" given with the manual leaves no trace: the URL names just the file.
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(disc.FilePath(QStringLiteral("manual.pdf"))));
    EXPECT_EQ(desktop.opened[1], QUrl::fromLocalFile(disc.FilePath(QStringLiteral("readme.txt"))));
    EXPECT_EQ(desktop.opened[2], QUrl::fromLocalFile(disc.FilePath(QStringLiteral("samples"))));

    desktop.answer = false;  // nothing on this desktop opens the type
    EXPECT_EQ(launcher.Open(QStringLiteral("manual.pdf"), QString()), kOpenNoAssociation);
}

TEST(ProgramLauncher, StartsAProgramWithItsArgumentsInTheMenuFolderAndNoShell) {
    const struct {
        QString parameters;
        QByteArray arguments;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("/s"), "[/s]\n"},
        {QStringLiteral(" one \"two words\" three "), "[one]\n[two words]\n[three]\n"},
        // Shell syntax in the parameters stays plain text: no second command runs.
        {QStringLiteral("; touch pwned && echo $HOME `id`"), "[;]\n[touch]\n[pwned]\n[&&]\n[echo]\n[$HOME]\n[`id`]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.toStdString());
        // Each case gets a new folder, so out.txt and a possible pwned file can only come from
        // this run.
        DiscTestFolder disc;
        disc.Write(QStringLiteral("setup.sh"), kArgsScript, true);
        ProgramLauncher launcher(disc.Path());
        // The spy has to exist before Open, so that it cannot miss the end of a very short script.
        QSignalSpy finished(&launcher, &ProgramLauncher::programFinished);
        EXPECT_EQ(launcher.Open(QStringLiteral("setup.sh"), c.parameters), kOpenDone);
        EXPECT_TRUE(launcher.ProgramRunning());
        // The wait runs the event loop, which the launcher needs to learn that its process has
        // ended; ten seconds is only the upper limit.
        EXPECT_TRUE(finished.wait(10000));
        EXPECT_FALSE(launcher.ProgramRunning());
        // The temporary folder may be reached through a symbolic link, and pwd is expected to
        // print the resolved path.
        const QByteArray folder = QDir(disc.Path()).canonicalPath().toUtf8() + "\n";
        EXPECT_EQ(disc.Read(QStringLiteral("out.txt")).toStdString(), (folder + c.arguments).toStdString());
        EXPECT_FALSE(QFileInfo::exists(disc.FilePath(QStringLiteral("pwned"))));
    }
}

}  // namespace
}  // namespace vmd
