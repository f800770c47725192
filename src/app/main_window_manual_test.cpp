// Help → 操作マニュアル in the built program: the manual the build puts beside vmd is the
// file handed to the desktop; a program without it beside it still says it is missing.
#include <QAction>
#include <QFile>
#include <QFileInfo>

#include "app/app_test_fixture.h"
#include "dialogs/desktop_open.h"

namespace vmd {
namespace {

class HelpManual : public AppFixture {
protected:
    // The window of a program whose own folder is exeFolder; settings and work files stay
    // in the test's data folder.
    MainWindow& startIn(const QString& exeFolder) {
        window.reset();
        window = std::make_unique<MainWindow>(StartupOptions{exeFolder, data.path()});
        auto scripted = std::make_unique<ScriptedPrompter>();
        prompter = scripted.get();
        window->setPrompter(std::move(scripted));
        return *window;
    }
};

TEST_F(HelpManual, BuiltProgramHandsTheManualBesideItToTheDesktop) {
#ifndef VMD_MANUAL_PDF
    GTEST_SKIP() << "the manual is not built in this tree (pandoc or weasyprint missing)";
#else
    MainWindow& w = startIn(QStringLiteral(VMD_PROGRAM_DIR));
    QStringList opened;
    // The desktop's answers as the real opener gives them, without starting a viewer.
    w.setDesktopOpener([&](const QString& path) {
        opened << path;
        return QFileInfo(path).isFile() ? kDesktopOpenDone : kDesktopOpenFileNotFound;
    });
    w.action(QStringLiteral("openManual"))->trigger();

    // Where the build put it is where the program looks.
    EXPECT_EQ(opened, QStringList{QStringLiteral(VMD_MANUAL_PDF)});
    EXPECT_EQ(opened.value(0), QStringLiteral(VMD_PROGRAM_DIR "/Manual/操作マニュアル.pdf"));
    EXPECT_TRUE(prompter->warnings.empty()) << prompter->warnings.front();
    QFile pdf(QStringLiteral(VMD_MANUAL_PDF));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    EXPECT_GT(pdf.size(), 100000) << "a manual with its pictures";
    EXPECT_TRUE(ErrorTrail::instance().empty());
#endif
}

TEST_F(HelpManual, ProgramWithoutTheManualSaysItIsMissing) {
    // An install without the PDF: the program's folder holds no Manual folder. The real
    // desktop opener answers, as nothing is there to start a viewer for.
    MainWindow& w = startIn(pictures.path());
    w.action(QStringLiteral("openManual"))->trigger();
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], "'操作マニュアル.pdf' が見つかりません.");
}

}  // namespace
}  // namespace vmd
