// The CSV, SD and DXF exports through the real File menu, with the save dialog answered by
// the test, and vmd-export on what the program kept.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "app/effect_dialog_player.h"
#include "app/wall_test_fixture.h"
#include "dialogs/rectify_dialog.h"
#include "document/file_test_support.h"
#include "document/ini_file.h"
#include "output/csv_export.h"
#include "output/dxf_export.h"
#include "output/sd_export.h"
#include "imaging/rectify.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

// Gives the tests a measured wall and a folder of their own to export into. The inherited prompter
// answers the dialogs from queues filled in advance and records what each dialog was set up with.
class ExportFromTheMenu : public WallFixture {
protected:
    // The door as reference, a chain of two distances along the window and a
    // rectangle over the door.
    MainWindow& measure() {
        MainWindow& w = openWall();
        referenceOnDoor();
        // In continuous mode each further click extends the chain from the last point, so three
        // clicks give two distances. The right click ends the chain before the area command
        // starts.
        trigger("continuousMode");
        trigger("measureDistance");
        for (int i = 0; i < 3; ++i) click(kWindow[i]);
        click({1300, 820}, Qt::RightButton);
        trigger("addArea");
        // Two clicks at opposite corners make the rectangle, from (620, 560) to (830, 950).
        click({620, 560});
        click({830, 950});
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a reference.
        EXPECT_EQ(doc().Plane.DistanceCount, 2);
        EXPECT_EQ(doc().Plane.SpaceCount, 1);
        return w;
    }

    QString out(const QString& name) const { return output.filePath(name); }
    static std::string bytesOf(const QString& path) { return readAll(path).toStdString(); }

    // The folder and its contents are deleted with the fixture, so the file counts in the tests
    // start from an empty folder.
    QTemporaryDir output;
};

// A write that fails leaves the folder remembered before it; and a folder on /proc, where
// the dialog's file-type probe blocks reading a device, never becomes a dialog's start.
TEST_F(ExportFromTheMenu, AFailedWriteIsNotRememberedAndProcIsNeverAStart) {
    MainWindow& w = measure();
    const std::string before = w.settings().CsvFolder;
    prompter->saveAnswers = {QStringLiteral("/proc/x.csv")};
    trigger("exportCsv");
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(w.settings().CsvFolder, before);

    const QString pictureFolder = QStringLiteral(VMD_SOURCE_DIR "/samples");
    for (const char* folder : {"/proc", "/sys/kernel", "/dev", "/no/such/folder"}) {
        SCOPED_TRACE(folder);
        w.settings().CsvFolder = folder;  // as an older vmd.ini may have it
        w.settings().PdfFolder = folder;
        // An empty answer cancels a dialog. One is queued for each of the two commands, since only
        // the proposed start folder matters here and nothing should be written.
        prompter->saveAnswers = {QString(), QString()};
        trigger("exportCsv");
        trigger("exportPdf");
        // The recorded dialogs pile up over the rounds, and the one for /proc/x.csv comes before
        // them. The checks therefore count from the end: the last is the PDF dialog, the one
        // before it the CSV dialog.
        ASSERT_GE(prompter->saveDialogs.size(), 2u);
        EXPECT_EQ(QDir(prompter->saveDialogs.rbegin()[1].folder), QDir(pictureFolder));
        EXPECT_EQ(QDir(prompter->saveDialogs.back().folder), QDir(pictureFolder));
    }
}

TEST_F(ExportFromTheMenu, CsvAndSdThroughTheirDialogsAndTheFoldersAreKept) {
    EXPECT_FALSE(start().action(QStringLiteral("exportCsv"))->isEnabled()) << "no picture yet";
    EXPECT_FALSE(window->action(QStringLiteral("exportSd"))->isEnabled());
    MainWindow& w = measure();
    EXPECT_TRUE(w.action(QStringLiteral("exportCsv"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("exportSd"))->isEnabled());
    const QString home = QString::fromStdString(w.settings().CsvFolder);
    // The save dialog is replaced by the test, so the subfolder must exist beforehand. Different
    // folders for CSV and SD show that the two are remembered separately.
    QDir(output.path()).mkpath(QStringLiteral("sd"));

    // Answers are used up in the order of the triggers below: CSV, SD, then CSV again.
    prompter->saveAnswers = {out(QStringLiteral("walls.csv")), out(QStringLiteral("sd/outline.jts")),
                             out(QStringLiteral("plain.csv"))};
    trigger("exportCsv");
    trigger("exportSd");
    trigger("showAreaNames");  // names off for the next CSV
    trigger("exportCsv");

    ASSERT_EQ(prompter->saveDialogs.size(), 3u);
    const SaveDialogSetup& csv = prompter->saveDialogs[0];
    EXPECT_EQ(csv.caption, QStringLiteral("CSV出力"));
    EXPECT_EQ(csv.folder, home);
    EXPECT_EQ(csv.fileName, QStringLiteral("wall.csv"));
    EXPECT_EQ(csv.filter, QStringLiteral("csv files (*.csv)"));
    EXPECT_EQ(csv.defaultSuffix, QStringLiteral("csv"));
    const SaveDialogSetup& sd = prompter->saveDialogs[1];
    EXPECT_EQ(sd.caption, QStringLiteral("SD用出力"));
    EXPECT_EQ(sd.folder, home);
    EXPECT_EQ(sd.fileName, QStringLiteral("wall.jts"));
    EXPECT_EQ(sd.filter, QStringLiteral("csv files (*.jts)"));
    EXPECT_EQ(sd.defaultSuffix, QStringLiteral("jts"));
    EXPECT_EQ(prompter->saveDialogs[2].folder, output.path()) << "the CSV folder is remembered";

    // The expected bytes come from the same writers on the same document. This checks that the
    // menu passes the right measurements, name switch and group, not that the formats themselves
    // are right.
    EXPECT_EQ(bytesOf(out(QStringLiteral("walls.csv"))), CsvExportBytes(doc().measure(), true));
    EXPECT_EQ(bytesOf(out(QStringLiteral("plain.csv"))), CsvExportBytes(doc().measure(), false));
    EXPECT_EQ(bytesOf(out(QStringLiteral("sd/outline.jts"))), SdExportBytes(doc().measure(), 0));
    // Guards the comparison above, which two empty results would also satisfy.
    EXPECT_NE(bytesOf(out(QStringLiteral("sd/outline.jts"))), "");
    EXPECT_TRUE(prompter->warnings.empty());
    EXPECT_TRUE(ErrorTrail::instance().empty());

    prompter->yesNoAnswers = {true};  // keep the picture's measurements
    // Closing the window is what writes the remembered folders to vmd.ini, so the file is read
    // only afterwards.
    w.close();
    const IniFile ini = IniFile::Parse(readAll(data.filePath(QStringLiteral("vmd.ini"))).toStdString());
    EXPECT_EQ(ini.Get("Folder", "Csv"), output.path().toStdString());
    EXPECT_EQ(ini.Get("Folder", "Csv2"), output.filePath(QStringLiteral("sd")).toStdString());
}

// The drawing needs the reference rectangle's millimetres: the item waits for it.
TEST_F(ExportFromTheMenu, DxfThroughItsDialogOnceThereIsAReference) {
    EXPECT_FALSE(start().action(QStringLiteral("exportDxf"))->isEnabled()) << "no picture yet";
    openWall();
    EXPECT_FALSE(window->action(QStringLiteral("exportDxf"))->isEnabled()) << "no reference rectangle yet";
    MainWindow& w = measure();  // a fresh window on the same picture
    ASSERT_TRUE(w.action(QStringLiteral("exportDxf"))->isEnabled());
    const QString home = QString::fromStdString(w.settings().DxfFolder);

    // The second answer is empty: that export is cancelled, but its dialog still shows that the
    // folder of the first one was kept.
    prompter->saveAnswers = {out(QStringLiteral("plan.dxf")), QString()};
    trigger("exportDxf");
    trigger("exportDxf");  // cancelled
    ASSERT_EQ(prompter->saveDialogs.size(), 2u);
    const SaveDialogSetup& dxf = prompter->saveDialogs[0];
    EXPECT_EQ(dxf.caption, QStringLiteral("DXF出力"));
    EXPECT_EQ(dxf.folder, home);
    EXPECT_EQ(dxf.fileName, QStringLiteral("wall.dxf"));
    EXPECT_EQ(dxf.filter, QStringLiteral("DXF files (*.dxf)"));
    EXPECT_EQ(dxf.defaultSuffix, QStringLiteral("dxf"));
    EXPECT_EQ(prompter->saveDialogs[1].folder, output.path()) << "the DXF folder is remembered";

    const std::string bytes = bytesOf(out(QStringLiteral("plan.dxf")));
    EXPECT_EQ(bytes, DxfExportBytes(doc().measure()));
    // Two layer names are looked for as well, so the drawing must contain both the area and the
    // distances of group 0.
    EXPECT_NE(bytes.find("GROUP0_AREA_ADD"), std::string::npos);
    EXPECT_NE(bytes.find("GROUP0_DISTANCE"), std::string::npos);
    EXPECT_TRUE(prompter->warnings.empty());
    EXPECT_TRUE(ErrorTrail::instance().empty());

    prompter->yesNoAnswers = {true};
    w.close();
    const IniFile ini = IniFile::Parse(readAll(data.filePath(QStringLiteral("vmd.ini"))).toStdString());
    EXPECT_EQ(ini.Get("Extra", "DxfFolder"), output.path().toStdString());
}

// The rectified picture through its dialog and the save dialog: the size and the scale
// the dialog showed are the file's, the world file is beside it, and the folder is the
// DXF drawing's. The photo itself is never written over.
TEST_F(ExportFromTheMenu, RectifiedPictureThroughItsDialogs) {
    openWall();
    EXPECT_FALSE(window->action(QStringLiteral("makeRectified"))->isEnabled()) << "no reference rectangle yet";
    MainWindow& w = measure();
    ASSERT_TRUE(w.action(QStringLiteral("makeRectified"))->isEnabled());

    std::optional<RectifyFrame> shown;
    // Registered before the trigger, because the command returns only after its dialog has been
    // closed from inside this callback.
    WhenShown<RectifyDialog>([&](RectifyDialog& d) {
        d.scaleEdit()->setText(QStringLiteral("4"));
        d.overlaysCheck()->setChecked(true);
        // Taken after the scale and the overlays are set, so it holds the size that the saved
        // picture must have. If the dialog never appears it stays empty and the assertion after
        // the trigger fails.
        shown = d.frame();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    prompter->saveAnswers = {out(QStringLiteral("front.png"))};
    trigger("makeRectified");
    ASSERT_TRUE(shown);
    ASSERT_EQ(prompter->saveDialogs.size(), 1u);
    EXPECT_EQ(prompter->saveDialogs[0].caption, QStringLiteral("正面画像の作成"));
    EXPECT_EQ(prompter->saveDialogs[0].fileName, QStringLiteral("wall_正面.png"));
    const QImage image(out(QStringLiteral("front.png")));
    EXPECT_EQ(image.size(), QSize(shown->width, shown->height));
    // The scale typed in the dialog is stored as a text entry in the PNG, and QImage reads it
    // back.
    EXPECT_EQ(image.text(QStringLiteral("mm per pixel")), QStringLiteral("4"));
    EXPECT_EQ(bytesOf(out(QStringLiteral("front.pgw"))), WorldFileText(*shown));
    EXPECT_EQ(w.settings().DxfFolder, output.path().toStdString());
    EXPECT_TRUE(prompter->warnings.empty());

    // Cancelled in the dialog: nothing is asked or written.
    WhenShown<RectifyDialog>([](RectifyDialog& d) { d.reject(); });
    trigger("makeRectified");
    // Still the one dialog of the first part: cancelling the settings must end the command before
    // a file is asked for.
    EXPECT_EQ(prompter->saveDialogs.size(), 1u);

    // The photo chosen as the file: refused, the photo unchanged.
    const QByteArray photo = readAll(QString::fromStdString(doc().ImageFileName));
    WhenShown<RectifyDialog>([](RectifyDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); });
    prompter->saveAnswers = {QString::fromStdString(doc().ImageFileName)};
    trigger("makeRectified");
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], "正面画像を、元の画像と同じファイルには保存できません。");
    EXPECT_EQ(readAll(QString::fromStdString(doc().ImageFileName)), photo);
}

TEST_F(ExportFromTheMenu, CancellingChangesNothing) {
    MainWindow& w = measure();
    const std::string folder = w.settings().CsvFolder;
    prompter->saveAnswers = {QString(), QString()};
    trigger("exportCsv");
    trigger("exportSd");
    EXPECT_EQ(w.settings().CsvFolder, folder);
    // Both folders start out equal, so one saved value serves for both comparisons.
    EXPECT_EQ(w.settings().Csv2Folder, folder);
    // Hidden files are counted too, so a temporary file left behind would be noticed.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(ExportFromTheMenu, AFailedWriteKeepsTheOldFileAndShowsTheErrorOnce) {
    measure();
    const QString target = out(QStringLiteral("walls.csv"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old export");
    old.close();
    const std::string folder = output.path().toStdString();
    // Without write permission on the folder, no temporary file can be created beside the target,
    // although the old file itself remains writable. That is the step at which the export must
    // fail.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    prompter->saveAnswers = {target};
    // Root ignores permission bits, so the export runs with lowered rights. Where these cannot be
    // dropped the result is false and the test is skipped.
    const bool ran = testing_files::RunUnprivileged([&] { trigger("exportCsv"); });
    ::chmod(folder.c_str(), 0755);
    // The folder's permissions are restored before this possible exit, otherwise the temporary
    // folder could not be removed.
    if (!ran) GTEST_SKIP() << "cannot drop root rights here";

    EXPECT_EQ(readAll(target), "the old export");
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], "ファイル「" + target.toStdString() + "」に書き込めませんでした (書き込む権限がありません)");
    // The command's own name, given to bind in bindExportCommands, is the only entry expected on
    // the trail.
    EXPECT_EQ(ErrorTrail::instance().lines(), std::vector<std::string>{"mnCsvOut"});
}

// A device chosen as the file is written into, not replaced by a regular file, and a full
// one is the menu's error message with the reason in Japanese.
TEST_F(ExportFromTheMenu, AFullDeviceIsAFailureAndStaysADevice) {
    measure();
    const QString full = out(QStringLiteral("full"));
    // On Linux, character device 1, 7 is the one behind /dev/full: it can be opened, but each
    // write fails for lack of space. Creating a node needs special rights, hence the skip.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here";
    for (const char* command : {"exportCsv", "exportSd", "exportDxf"}) {
        SCOPED_TRACE(command);
        prompter->warnings.clear();
        prompter->saveAnswers = {full};
        trigger(command);
        ASSERT_EQ(prompter->warnings.size(), 1u);
        EXPECT_EQ(prompter->warnings[0],
                  "ファイル「" + full.toStdString() + "」に書き込めませんでした (ディスクに空きがありません)");
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link put in its place would not pass as
        // the device.
        ASSERT_EQ(::lstat(QFile::encodeName(full).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    // QDir::System is needed for device nodes to be listed at all. The node must be the sole
    // entry, with no temporary file beside it.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("full")});
}

// The report's creation time is the only part that may differ between two runs.
QByteArray WithoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']*\\)"));
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // round trip through QString.
    const QString text = QString::fromLatin1(pdf);
    // If the date were written in another form the replacement would silently do nothing, so a
    // missing match is reported here.
    EXPECT_TRUE(text.contains(date));
    return QString(text).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

TEST_F(ExportFromTheMenu, TheBatchCommandWritesTheMenusFilesFromWhatWasKept) {
    MainWindow& w = measure();
    // A brightened, sharpened picture and colours of our own: the batch report must take
    // the kept effect settings and vmd.ini as the window did.
    PlayDialogs({[](EffectDialog& d) {
        d.sharpnessSlider()->setValue(30);
        d.levelSlider()->setValue(40);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    }});
    trigger("imageEffects");
    // Confirms that the dialog's values reached the document. Otherwise both reports could agree
    // merely because neither had any effect applied.
    ASSERT_EQ(doc().EffectSettings.RGBLevel, 40);
    w.settings().ColorDistance = 0x00336699;
    w.settings().DrawTextSize = 20;
    // Stands in for opening the finished report on the desktop, so no viewer is started during the
    // test.
    w.setDesktopOpener([](const QString&) { return kDesktopOpenDone; });
    prompter->saveAnswers = {out(QStringLiteral("menu.csv")), out(QStringLiteral("menu.jts")),
                             out(QStringLiteral("menu.pdf")), out(QStringLiteral("menu.dxf"))};
    trigger("exportCsv");
    trigger("exportSd");
    trigger("exportPdf");
    trigger("exportDxf");
    ASSERT_TRUE(prompter->warnings.empty());
    prompter->yesNoAnswers = {true};
    // The batch program is a separate process and sees only what is on disk. The window must
    // therefore be closed, with the measurements and settings kept, before it is started.
    w.close();

    QProcess batch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the batch program at the test's data folder, where the window left vmd.ini.
    env.insert(QStringLiteral("VMD_DATA_DIR"), data.path());
    batch.setProcessEnvironment(env);
    const QString picture = QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg");
    for (const char* format : {"--csv", "--sd", "--pdf", "--dxf"}) {
        // The format is a plain C string, so it is turned into a std::string to compare the text
        // and not the pointers.
        const QString ext = format == std::string("--csv")  ? "csv"
                            : format == std::string("--sd") ? "jts"
                            : format == std::string("--dxf") ? "dxf"
                                                             : "pdf";
        const QString file = out(QStringLiteral("batch.") + ext);
        batch.start(QStringLiteral(VMD_EXPORT_PROGRAM), {QLatin1String(format), file, picture});
        ASSERT_TRUE(batch.waitForFinished(60000));
        EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
        const QString menu = out(QStringLiteral("menu.") + ext);
        EXPECT_FALSE(readAll(file).isEmpty());
        // A PDF carries its creation time, which is blanked on both sides first. The other formats
        // must match byte for byte.
        if (ext == QStringLiteral("pdf")) EXPECT_EQ(WithoutCreationDate(readAll(file)), WithoutCreationDate(readAll(menu)));
        else EXPECT_EQ(readAll(file), readAll(menu)) << format;
    }
    // Four formats, each written once by the menu and once by the batch program, make eight files.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).size(), 8) << "no temporary file left";
}

}  // namespace
}  // namespace vmd
