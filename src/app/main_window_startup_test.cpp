// Start-up and close of the main window: settings, folders, window, splash, work files,
// error file.
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>

#include <sys/resource.h>

#include "app/app_test_fixture.h"
#include "app/process_setup.h"
#include "app/tool_panel.h"
#include "dialogs/settings_dialog.h"
#include "document/work_files.h"
#include "editing/pan_window.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

using MainWindowStartup = AppFixture;

// Every key of vmd.ini in the order of the settings table.
const char* const kIniKeys[] = {
    "Folder/Image",         "Folder/PD25",      "Folder/Csv",         "Folder/Csv2",      "Folder/Pdf",
    "PanWindow/Flag",       "PanWindow/Size",   "DrawText/Size",      "ShortCutButton/Flag", "PD25/Flag",
    "AdjustDraw/Flag",      "SpaceNameInput/Flag", "Color/Base",      "Color/CrossLine",  "Color/BaseLine",
    "Color/BaseUnit",       "Color/Distance",   "Color/SpaceAdd",     "Color/SpaceSub",   "Color/Base2",
    "Color/CrossLine2",     "Color/BaseLine2",  "Color/BaseUnit2",    "Color/Distance2",  "Color/SpaceAdd2",
    "Color/SpaceSub2",      "DeleteTemp/Limit", "LastFileName/1",     "LastFileName/2",   "LastFileName/3",
    "LastFileName/4",       "LastFileName/5",     "Extra/Loupe",        "Extra/MeasureList",   "Extra/PointSigma",
    "Extra/DxfFolder",
    "Extra/CornerSnap",
};

// Walks the text line by line, remembering the last section header, and joins it to each key found
// below: "[Folder]" followed by "Image=/a" gives "Folder/Image". File order and duplicates are
// kept, so a caller can compare the layout and not just the set of keys.
QStringList IniKeysInOrder(const QByteArray& ini) {
    QStringList keys;
    QString section;
    for (const QString& raw : QString::fromUtf8(ini).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // The header test comes first, so a bracketed line is a section even if it holds an equals
        // sign. Lines that are neither header nor key, such as blank ones, add nothing.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) section = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('='))) keys << section + QLatin1Char('/') + line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

TEST_F(MainWindowStartup, WithoutSettingsFileStartsWithDefaultsAndWritesEveryKeyAtClose) {
    MainWindow& w = start();
    EXPECT_TRUE(QDir(data.filePath(QStringLiteral("Temp"))).exists());
    const AppSettings& s = w.settings();
    EXPECT_TRUE(s.ShortCutButtonFlag);
    EXPECT_FALSE(s.PanWindowFlag);
    EXPECT_EQ(s.PanWindowPixels, 300);
    EXPECT_EQ(s.DeleteTempLimit, 0);
    EXPECT_EQ(s.ColorBaseUnit, 16711935);
    EXPECT_EQ(s.ColorDistance2, 8421504);
    // No samples folder has been made in the data folder here, so the image folder falls back to
    // the home folder.
    EXPECT_EQ(s.ImageFolder, QDir::homePath().toStdString());
    EXPECT_EQ(s.PD25Folder, QDir::cleanPath(data.path()).toStdString());
    EXPECT_EQ(w.document().CurrentSetting, 1);
    EXPECT_EQ(w.document().ModeCode, 0);

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.toolPanel().isVisible());
    EXPECT_FALSE(w.panWindow().isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(1, 1));
    // The width leaves 3 pixels of the screen free but does not go below 400: a screen 1920 wide
    // gives 1917, one 402 wide gives 400. This is the width without the frame, while the position
    // above is that of the frame.
    EXPECT_EQ(w.geometry().width(), std::max(400, screen.width() - 3));

    w.close();
    EXPECT_TRUE(prompter->warnings.empty());
    EXPECT_TRUE(prompter->questions.empty());
    QStringList expected;
    for (const char* k : kIniKeys) expected << QLatin1String(k);
    // Comparing ordered lists makes a missing, extra, repeated or moved key fail. A key added to
    // the settings table must therefore be added to kIniKeys at the same place.
    EXPECT_EQ(IniKeysInOrder(readAll(data.filePath(QStringLiteral("vmd.ini")))), expected);
    EXPECT_EQ(readAll(tempFile(QStringLiteral("1.tmp"))).size(), 231);
    EXPECT_EQ(readAll(tempFile(QStringLiteral("0.tmp"))).size(), 21);
    EXPECT_FALSE(QFile::exists(tempFile(QStringLiteral("error.txt"))));
}

// A first run opens where the sample pictures came with the program; a vmd.ini that
// names a folder keeps it.
TEST_F(MainWindowStartup, FirstOpenDialogStartsAmongTheSamplePictures) {
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("samples")));
    // The canonical path resolves symbolic links and is empty for a path that does not exist, so
    // it can be taken only after the folder has been made.
    const QString samples = QFileInfo(data.filePath(QStringLiteral("samples"))).canonicalFilePath();
    MainWindow& w = start();
    EXPECT_EQ(w.settings().ImageFolder, samples.toStdString());
    EXPECT_EQ(w.settings().CsvFolder, QDir::homePath().toStdString());
    // The answer is queued before the trigger because the dialog is answered during that call. The
    // empty path picks no picture; the test needs only the folder the dialog was opened in.
    prompter->openAnswers.push_back(QString());
    w.action(QStringLiteral("openPicture"))->trigger();
    ASSERT_EQ(prompter->openFolders.size(), 1u);
    EXPECT_EQ(prompter->openFolders[0], samples);
    // Closing writes vmd.ini itself, so the window has to be closed before the file is replaced
    // below, or its own settings would overwrite the test's.
    w.close();

    QFile ini(data.filePath(QStringLiteral("vmd.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[Folder]\nImage=") + pictures.path().toUtf8() + "\n");
    ini.close();
    // The samples folder still exists at this second start, which shows that the folder named in
    // the file wins over it.
    EXPECT_EQ(start().settings().ImageFolder, pictures.path().toStdString());
}

TEST_F(MainWindowStartup, SettingsFileIsReadAtStart) {
    QFile ini(data.filePath(QStringLiteral("vmd.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ShortCutButton]\nFlag=0\n[DeleteTemp]\nLimit=3\n[LastFileName]\n1=/nowhere/a.jpg\n");
    ini.close();
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Checked only after the window is exposed: earlier, the panel might be hidden merely because
    // nothing had been shown yet, and the check would prove nothing.
    EXPECT_FALSE(w.toolPanel().isVisible());
    EXPECT_EQ(w.settings().DeleteTempLimit, 3);
    EXPECT_EQ(w.settings().LastFileName[1], "/nowhere/a.jpg");
}

TEST_F(MainWindowStartup, WindowCannotBeMadeSmallerThan400By400) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(120, 90);
    // The short wait runs the event loop, so that the window system's reply to the resize is in
    // before the size is read.
    QTest::qWait(20);
    EXPECT_GE(w.width(), 400);
    EXPECT_GE(w.height(), 400);
    // A size above the minimum must be taken exactly, which tells a lower bound apart from a
    // window that ignores resizing.
    w.resize(640, 480);
    QTest::qWait(20);
    EXPECT_EQ(w.size(), QSize(640, 480));
}

TEST_F(MainWindowStartup, TitleNamesVersionAndPicture) {
    MainWindow& w = start();
    const QString version = VersionText(CompiledVersion());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vermada [Version ") + version + QStringLiteral("]  []"));
    const QString picture = makePicture(QStringLiteral("wall.jpg"), 64, 48);
    w.LoadFile(picture);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vermada [Version ") + version + QStringLiteral("]  [") + picture +
                                   QStringLiteral("]"));
}

// The fourth number picks the suffix: 1 gives β, 2 gives α and 0 gives none. The expected texts go
// through fromUtf8 because the Greek letters take more than one byte each.
TEST(VersionText, FlagsMarkPreReleaseAndDebugBuilds) {
    struct Case {
        ProgramVersion v;
        const char* text;
    } cases[] = {
        {{1, 0, 0, 1}, "1.0.0β"},
        {{2, 3, 14, 2}, "2.3.14α"},
        {{1, 2, 3, 0}, "1.2.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionText(c.v), QString::fromUtf8(c.text));
        EXPECT_EQ(WindowTitle(c.v, QStringLiteral("/p/a.jpg")),
                  QStringLiteral("Vermada [Version ") + QString::fromUtf8(c.text) + QStringLiteral("]  [/p/a.jpg]"));
    }
}

TEST_F(MainWindowStartup, SplashShowsOnFirstActivationOnlyAndCloses) {
    MainWindow& w = start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Must hold before the wait below: if the splash had never appeared, waiting for it to be gone
    // would succeed at once.
    ASSERT_TRUE(w.splashShowing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.splashShowing(); }, 3000));
    // A later activation shows no splash again.
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers at once and leaves ownership with the caller, so events on the stack will
    // do and the result does not depend on the window manager. Deactivation goes first so that the
    // next event is a true second activation.
    QCoreApplication::sendEvent(&w, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_FALSE(w.splashShowing());
}

TEST_F(MainWindowStartup, PanWindowFollowsTheProgramsActivationAndMinimising) {
    QFile ini(data.filePath(QStringLiteral("vmd.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PanWindow]\nFlag=1\nSize=200\n");
    ini.close();
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 320, 240));
    EXPECT_TRUE(w.panWindow().isVisible());

    w.setWindowState(Qt::WindowMinimized);
    QTest::qWait(20);
    EXPECT_FALSE(w.panWindow().isVisible());
    w.setWindowState(Qt::WindowNoState);
    QTest::qWait(20);
    EXPECT_TRUE(w.panWindow().isVisible());
}

// Placed at start for its size of then, near the right edge: made larger in 環境設定, it
// moves back onto the screen instead of reaching past its edge.
TEST_F(MainWindowStartup, PanWindowMadeLargerInTheSettingsStaysOnTheScreen) {
    QFile ini(data.filePath(QStringLiteral("vmd.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PanWindow]\nFlag=1\nSize=100\n");
    ini.close();
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect screen = w.screen()->availableGeometry();
    // One wide and one tall picture, so that the longer side of the pan window is its width in one
    // round and its height in the other.
    for (const auto& [width, height] : {std::pair{400, 300}, std::pair{300, 400}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        w.LoadFile(makePicture(QStringLiteral("a%1.jpg").arg(width), width, height));
        ASSERT_TRUE(w.panWindow().isVisible());
        // Going back to 100 at the end lets the second picture start small again, so growing to
        // 500 is tested for both shapes.
        for (const char* size : {"500", "100"}) {
            // Set up before the trigger, since the dialog is filled in and accepted while the
            // trigger call is still running; the settings are read straight after it.
            WhenShown<SettingsDialog>([size](SettingsDialog& d) {
                d.panWindowSizeEdit()->setText(QLatin1String(size));
                d.okButton()->click();
            });
            w.action(QStringLiteral("openSettings"))->trigger();
            EXPECT_EQ(w.settings().PanWindowPixels, atoi(size));
            const QRect pan = w.panWindow().frameGeometry();
            // The size setting limits the longer side, frame included, so the larger of width and
            // height is compared.
            EXPECT_EQ(std::max(pan.width(), pan.height()), atoi(size));
            EXPECT_TRUE(screen.contains(pan)) << pan.x() << "," << pan.y() << " in " << screen.width();
        }
    }
}

TEST_F(MainWindowStartup, CloseKeepsWorkFilesWhenSettingsFileCannotBeWritten) {
    // A folder where vmd.ini should be: the settings cannot be written.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("vmd.ini")));
    MainWindow& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 64, 48));
    // With setting 2 current, the close is expected to write 2.tmp, at the same full 231 bytes
    // that 1.tmp has after an undisturbed close.
    w.document().CurrentSetting = 2;
    w.close();
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], "環境設定情報を保存できませんでした.");
    EXPECT_EQ(readAll(tempFile(QStringLiteral("2.tmp"))).size(), 231);
    // The failure is on the trail and reaches error.txt.
    EXPECT_TRUE(QFile::exists(tempFile(QStringLiteral("error.txt"))));
}

TEST_F(MainWindowStartup, CloseWritesErrorTrailToErrorFile) {
    MainWindow& w = start();
    ErrorTrail::instance().add("GetDelta  [process = 3]");
    ErrorTrail::instance().add("MouseLeftClick  [uCommand = 10]");
    w.close();
    EXPECT_EQ(readAll(tempFile(QStringLiteral("error.txt"))),
              QByteArray("GetDelta  [process = 3]\nMouseLeftClick  [uCommand = 10]\n"));
}

TEST_F(MainWindowStartup, AnErrorFileThatCannotBeWrittenLeavesTheOldOneWhole) {
    MainWindow& w = start();
    // Written after the start, so what is compared at the end can only have been changed by the
    // close.
    QFile old(tempFile(QStringLiteral("error.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("LoadFile\n");
    old.close();
    ErrorTrail::instance().add("GetDelta  [process = 3]");
    // A disk that holds no more than a few bytes per file (the program ignores SIGXFSZ,
    // so a write past the limit fails as on a full disk).
    PrepareProcess();
    struct rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t soft = limit.rlim_cur;
    // Four bytes are too few for the new trail, which needs 24 with its line end. Only the soft
    // limit is lowered; the hard one stays, so the process may raise it again.
    limit.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    w.close();
    // The limit holds for the whole process, so it is lifted right after the close, before the
    // test reads files or reports results.
    limit.rlim_cur = soft;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_EQ(readAll(tempFile(QStringLiteral("error.txt"))), QByteArray("LoadFile\n"));
    ASSERT_FALSE(prompter->warnings.empty());
    EXPECT_EQ(prompter->warnings.back(), "環境設定情報を保存できませんでした.");
}

TEST_F(MainWindowStartup, CloseAsksToKeepChangedMeasurementsOfThePicture) {
    MainWindow& w = start();
    const QString picture = makePicture(QStringLiteral("wall.jpg"), 64, 48);
    w.LoadFile(picture);
    w.document().MarkChanged();
    prompter->yesNoAnswers = {true};
    w.close();
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0],
              "現在表示中の画像に対する基準等の設定が変更されています.\n現在の設定を保存しますか？");
    // The key depends on the picture's path and its checksum, so it is built from the document's
    // own checksum after loading.
    const std::string key = WorkFileKey(picture.toStdString(), w.document().ImageCheckSum);
    EXPECT_TRUE(QFile::exists(tempFile(QString::fromStdString(key) + QStringLiteral("[1].tmp"))));
}

TEST_F(MainWindowStartup, StartRemovesTheTemporariesOfSavesThatWereKilled) {
    // The files have to lie there before the first start, so the test makes the Temp folder
    // itself.
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("Temp")));
    auto make = [](const QString& path, int secondsOld) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
        // Flushed before the time is set: a buffered write reaching the disk later would reset the
        // modification time to now.
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOld), QFileDevice::FileModificationTime);
    };
    const QString leftovers[] = {tempFile(QStringLiteral(".1.tmp.Ab12Cd.tmp")),
                                 tempFile(QStringLiteral(".wall_5120[3].tmp.x0Y1z2.tmp")),
                                 data.filePath(QStringLiteral(".vmd.ini.Qq9Zz0.tmp"))};
    // Each of these misses one condition for removal: the first is too young, the second is a
    // finished work file without the leading dot and random part, the third belongs to a name that
    // is not the program's.
    const QString kept[] = {tempFile(QStringLiteral(".2.tmp.Ab12Cd.tmp")),  // written a moment ago
                            tempFile(QStringLiteral("wall_5120[3].tmp")), data.filePath(QStringLiteral(".other.Qq9Zz0.tmp"))};
    for (const QString& path : leftovers) make(path, 120);
    make(kept[0], 5);
    make(kept[1], 120);
    make(kept[2], 120);
    start();
    for (const QString& path : leftovers) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST_F(MainWindowStartup, CloseDeletesOldWorkFilesWhenLimitIsSet) {
    QFile ini(data.filePath(QStringLiteral("vmd.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DeleteTemp]\nLimit=3\n");
    ini.close();
    MainWindow& w = start();
    // Makes files with a modification time in the past. They are created after the start, so it is
    // the close that deletes them.
    auto makeAged = [&](const QString& name, int days) {
        QFile f(tempFile(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime);
    };
    // With a limit of 3, the file 4 days old goes and the one 2 days old stays. The fresh 1.tmp
    // must survive the same close.
    makeAged(QStringLiteral("old_1[1].tmp"), 4);
    makeAged(QStringLiteral("young_2[1].tmp"), 2);
    w.close();
    EXPECT_FALSE(QFile::exists(tempFile(QStringLiteral("old_1[1].tmp"))));
    EXPECT_TRUE(QFile::exists(tempFile(QStringLiteral("young_2[1].tmp"))));
    EXPECT_TRUE(QFile::exists(tempFile(QStringLiteral("1.tmp"))));
}

}  // namespace
}  // namespace vmd
