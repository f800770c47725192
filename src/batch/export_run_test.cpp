/*
 * Runs exports against a scratch data folder and compares the files, the exit status and the exact
 * messages with what the same writers give for a document held in memory. The fixture writes two
 * pictures and stores measurements for one of them; each test then passes a command line through
 * the parser into RunExport and looks at what is on disk afterwards. Failing runs are checked as
 * closely as successful ones: one message line, the right status and no file changed or left over.
 * One test starts the built program in a child process instead, because it needs a file size limit
 * of its own.
 */
#include "batch/export_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/cp932.h"
#include "document/file_test_support.h"
#include "document/lens_file.h"
#include "document/work_files.h"
#include "geometry/rectify_frame.h"
#include "geometry/uncertainty.h"
#include "imaging/picture.h"
#include "imaging/test_pictures.h"
#include "output/csv_export.h"
#include "output/dxf_export.h"
#include "output/export_test_scene.h"
#include "output/json_export.h"
#include "output/sd_export.h"

namespace vmd {
namespace {

using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// A data folder with two pictures, of which wall.jpg has kept measurements in settings 1
// and 4, and a working set that belongs to neither.
class ExportRunTest : public ::testing::Test {
protected:
    // The order matters: the folder has to exist before anything is saved in it, and the picture
    // has to be on disk before its checksum is taken. An ASSERT that fails here keeps the test
    // body from running.
    void SetUp() override {
        std::filesystem::create_directories(temp());
        ASSERT_TRUE(vmd::testing::WriteFile(QString::fromStdString(wall), vmd::testing::EncodeJpeg(vmd::testing::QuadrantImage(64, 48))));
        ASSERT_TRUE(vmd::testing::WriteFile(QString::fromStdString(other), vmd::testing::EncodeJpeg(vmd::testing::QuadrantImage(40, 30))));
        kept = Measured();
        kept.ImageFileName = wall;
        // The checksum is taken from the picture as read back from the JPEG file, because the kept
        // copies are found by the path together with this number.
        kept.ImageCheckSum = ImageCheckSum(LoadPicture(QString::fromStdString(wall)));
        ASSERT_TRUE(SaveTemp(kept, temp(), 1, prompter));
        // Setting 4 gets a vertical distance of 700 on another plane, so an export that read the
        // wrong setting would show other numbers.
        Document plane1 = Measured();
        plane1.CurrentSetting = 4;
        plane1.CurrentPlane = 1;
        plane1.AddDistance(ImageOf(0, 0), ImageOf(0, 700), false);
        ASSERT_TRUE(SaveTemp(plane1, temp(), 4, prompter));
        kept.Changed = 1;
        SaveSet(kept, temp(), prompter);
        // Replaces the working set by text that is no measurement. An export that read 1.tmp
        // instead of the picture's own kept copy would fail on it.
        WriteBytes(temp() + "/1.tmp", "the working set of another picture");
    }

    // The numbers are chosen to be checked by hand. The distance spans 1200 by 900, so it is 1500
    // long at 36.870 degrees; the area is 2000 by 1000 mm, that is 2 square metres. The area lies
    // in group 2 and the distance in group 0, which lets the tests see whether a group choice took
    // effect.
    static Document Measured() {
        Document doc = GridDocument();
        doc.AddDistance(ImageOf(-600, -450), ImageOf(600, 450), false);
        AddArea(doc, {{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "外壁１階南面", 2);
        return doc;
    }

    std::string temp() const { return data.file("Temp"); }
    // Usable only after SetUp has filled in the checksum; before that the key would name no kept
    // copy.
    std::string keyOfWall() const { return WorkFileKey(wall, kept.ImageCheckSum); }

    // Clears the messages first, so err holds those of the latest run only. Parsing happens
    // outside RunExport, so a line the parser refuses throws out of here, while kExportUsage comes
    // from the checks RunExport makes itself.
    int run(const std::vector<std::string>& args) {
        err.str("");
        return RunExport(ParseExportOptions(args), temp(), err);
    }

    // Has to stay declared before wall and other: members are initialised in the order of
    // declaration, and both paths are made from this folder.
    testing_files::ScratchFolder data;
    testing_files::ScriptedPrompter prompter;
    // What the kept copies of setting 1 hold, used to work out the expected bytes. Tests that need
    // a variant change a copy, so that this one stays equal to what is on disk.
    Document kept;
    std::string wall = data.file("wall.jpg");
    std::string other = data.file("other.jpg");
    std::ostringstream err;
};

TEST_F(ExportRunTest, KeptMeasurementsGiveTheMenuCommandsFiles) {
    const std::string csv = data.file("wall.csv"), sd = data.file("wall.jts");
    ASSERT_EQ(run({"--csv", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), true));
    // The comparison above uses the same writer on both sides and would not notice a wrong number;
    // this line pins the values themselves, from sides of 1200 and 900.
    EXPECT_NE(ReadBytes(csv)->find(" 1500, 1200, 900, 36.870, 1500\r\n"), std::string::npos);
    ASSERT_EQ(run({"--csv", "--no-names", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), false));
    ASSERT_EQ(run({"--sd", "--group", "2", sd, wall}), kExportOk) << err.str();
    // The file is in code page 932 and is converted before comparing. Its x values start at zero:
    // -500 becomes 0 and 1500 becomes 2000, while the y values 200 and 1200 stay.
    EXPECT_EQ(Cp932ToUtf8(*ReadBytes(sd)),
              "外壁１階南面, 2, 1\r\n4, 0.000, 200.000, 2000.000, 200.000, 2000.000, 1200.000, 0.000, 1200.000\r\n");
    ASSERT_EQ(run({"--csv", "--setting", "4", csv, wall}), kExportOk) << err.str();
    EXPECT_NE(ReadBytes(csv)->find(" 700, 0, 700, 90.000, 700\r\n"), std::string::npos);
    EXPECT_EQ(err.str(), "");
    // Exporting must leave the program's working set alone, even though it lies in the same folder
    // as the kept copies.
    EXPECT_EQ(ReadBytes(temp() + "/1.tmp"), "the working set of another picture");
}

TEST_F(ExportRunTest, EveryPictureInAnOutputFolder) {
    const std::string out = data.file("out");
    std::filesystem::create_directories(out);
    // The picture without measurements comes first, so wall.csv can only appear if the run goes on
    // after a failure. The status is the highest one met: the larger of 2 and 0.
    EXPECT_EQ(run({"--csv", "--out-dir", out, other, wall}), kExportUnreadable);
    EXPECT_EQ(ReadBytes(out + "/wall.csv"), CsvExportBytes(kept.measure(), true));
    EXPECT_FALSE(ReadBytes(out + "/other.csv"));
    EXPECT_EQ(err.str(), "vmd-export: " + other + ": この画像の計測データは保存されていません (" + temp() + "/other_" +
                             std::to_string(ImageCheckSum(LoadPicture(QString::fromStdString(other)))) + "[n].tmp)\n");
    // sub/wall.jpg was never made, yet the answer is a usage error and not an unreadable picture:
    // the clash of the two output names is found before any picture is opened.
    EXPECT_EQ(run({"--csv", "--out-dir", out, wall, data.file("sub/wall.jpg")}), kExportUsage);
    EXPECT_NE(err.str().find("wall.csv が重複します"), std::string::npos) << err.str();
}

// Without a picture there is no checksum to look up; the measurements come straight from the
// folder's own files.
TEST_F(ExportRunTest, AWorkingSetInsteadOfAPicture) {
    const std::string work = data.file("work"), csv = data.file("w.csv");
    std::filesystem::create_directories(work);
    ASSERT_TRUE(SaveTemp(kept, work, 1, prompter));
    ASSERT_EQ(run({"--work-folder", work, "--csv", csv}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), true));
}

TEST_F(ExportRunTest, ADamagedWorkingSetIsReportedAndLeftAsItIs) {
    const std::string work = data.file("work");
    std::filesystem::create_directories(work);
    ASSERT_TRUE(SaveTemp(kept, work, 1, prompter));
    // Cut to the first 100 bytes and remembered, so the end of the test can show that reading
    // neither repaired nor replaced the file.
    const std::string damaged = ReadBytes(work + "/1.tmp")->substr(0, 100);
    WriteBytes(work + "/1.tmp", damaged);
    EXPECT_EQ(run({"--work-folder", work, "--csv", data.file("w.csv")}), kExportUnreadable);
    const std::string message = err.str();
    // rfind with position 0 can match only at the very start, so this tests for a prefix and
    // leaves the rest of the text free.
    EXPECT_EQ(message.rfind("vmd-export: " + work + ": 作業ファイル「" + work + "/1.tmp」が壊れています", 0), 0u)
        << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(ReadBytes(work + "/1.tmp"), damaged);
    // Counts the folder's entries: the two files SaveTemp made and nothing more, such as a backup
    // or a temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work), {}), 2) << "only 0.tmp and 1.tmp";
}

TEST_F(ExportRunTest, UnreadablePicturesAndMeasurementsNameTheFileAndTheReason) {
    const std::string csv = data.file("x.csv");
    const std::string copy = temp() + "/" + keyOfWall() + "[1].tmp";
    struct Case {
        const char* what;
        // Called just before the row's own run, not when the table is built, so the damage to
        // wall's kept copy happens only when that row is reached.
        std::function<void()> prepare;
        std::string picture;
        // How the message begins after "vmd-export: ". Failures of the picture start with the text
        // of the loader, failures of the measurements with the picture's path.
        std::string says;
    } cases[] = {
        {"missing picture", [] {}, data.file("none.jpg"), "画像ファイル '" + data.file("none.jpg") + "' を読み込めませんでした。ファイルが見つかりません。"},
        {"not a picture", [&] { WriteBytes(data.file("text.jpg"), "no picture"); }, data.file("text.jpg"),
         "画像ファイル '" + data.file("text.jpg") + "' を読み込めませんでした。"},
        {"a folder", [&] { std::filesystem::create_directory(data.file("folder.jpg")); }, data.file("folder.jpg"),
         "画像ファイル '" + data.file("folder.jpg") + "' を読み込めませんでした。ファイルではなくフォルダです。"},
        {"no kept measurements", [] {}, other, other + ": この画像の計測データは保存されていません"},
        {"damaged kept copy", [&] { WriteBytes(copy, ReadBytes(copy)->substr(0, 100)); }, wall,
         wall + ": 作業ファイル「" + copy + "」が壊れています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        EXPECT_EQ(run({"--csv", csv, c.picture}), kExportUnreadable);
        const std::string message = err.str();
        EXPECT_EQ(message.rfind("vmd-export: " + c.says, 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // All rows share this output name, so a file written by one of them would show here at
        // once.
        EXPECT_FALSE(ReadBytes(csv));
    }
}

TEST_F(ExportRunTest, AFailedWriteLeavesWhatWasThere) {
    // CSV goes through WriteFileAtomically and PDF through WritePdfReport, so both ways of writing
    // are put to the same test. Copying each name into a std::string makes the comparison below
    // one of text, not of pointers.
    for (const std::string format : {"--csv", "--pdf"}) {
        SCOPED_TRACE(format);
        const std::string name = "wall" + std::string(format == "--csv" ? ".csv" : ".pdf");
        // Folders are made only for --out-dir; an output named directly needs its folder to exist
        // already.
        EXPECT_EQ(run({format, data.file("missing-folder/" + name), wall}), kExportUnwritable);
        const std::string message = err.str();
        EXPECT_NE(message.find(data.file("missing-folder/" + name)), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // A folder where the file should go cannot be replaced; it stays with its content
        // and no temporary file is left beside it.
        std::filesystem::create_directories(data.file("out/" + name));
        // The file inside makes a loss visible: had the folder been replaced or emptied, its
        // content could not be read back.
        WriteBytes(data.file("out/" + name + "/keep"), "kept");
        EXPECT_EQ(run({format, data.file("out/" + name), wall}), kExportUnwritable);
        EXPECT_EQ(ReadBytes(data.file("out/" + name + "/keep")), "kept");
        // Takes away only the folder made for this format. Whatever is then left in "out" must
        // have come from the export, so the count has to be 0.
        std::filesystem::remove_all(data.file("out/" + name));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.file("out")), {}), 0);
    }
    EXPECT_EQ(run({"--csv", data.file("missing-folder/wall.csv"), wall}), kExportUnwritable);
    EXPECT_EQ(err.str().rfind("vmd-export: ファイル「" + data.file("missing-folder/wall.csv") + "」に書き込めませんでした", 0), 0u)
        << err.str();
}

// An output that is one of the pictures would replace the photo: refused before anything
// is written, whatever name reaches it.
TEST_F(ExportRunTest, AnOutputThatIsAPictureIsRefused) {
    // Kept in memory because each case must leave the photo byte for byte as it was, not merely
    // present.
    const std::string photo = *ReadBytes(wall);
    const std::string out = data.file("out");
    std::filesystem::create_directories(out);
    // The hard link shares the photo's inode and the symbolic link is followed by stat, so both
    // count as the same file under another name. shot.csv is a real copy with an inode of its own,
    // and matters only where it is itself passed as a picture.
    std::filesystem::create_hard_link(wall, data.file("hard.csv"));
    std::filesystem::create_symlink(wall, data.file("soft.csv"));
    std::filesystem::copy_file(wall, out + "/shot.csv");
    const std::string shot = *ReadBytes(out + "/shot.csv");
    const struct {
        std::vector<std::string> args;
        // The message repeats the names as they were typed; a link is not replaced by its target.
        std::string out, picture;
    } cases[] = {
        {{"--csv", wall, wall}, wall, wall},
        {{"--pdf", wall, wall}, wall, wall},
        {{"--csv", data.file("hard.csv"), wall}, data.file("hard.csv"), wall},
        {{"--sd", data.file("soft.csv"), wall}, data.file("soft.csv"), wall},
        // A picture whose name is that of the output beside it.
        {{"--csv", "--out-dir", out, wall, out + "/shot.csv"}, out + "/shot.csv", out + "/shot.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.out);
        EXPECT_EQ(run(c.args), kExportUsage);
        EXPECT_EQ(err.str(), "vmd-export: 出力ファイル " + c.out + " は画像ファイル " + c.picture + " と同じファイルです\n");
        EXPECT_EQ(ReadBytes(wall), photo);
        EXPECT_EQ(ReadBytes(out + "/shot.csv"), shot);
        // In the --out-dir case the job for wall comes first and would be harmless by itself. That
        // it wrote nothing shows that all outputs are checked before the first export starts.
        EXPECT_FALSE(ReadBytes(out + "/wall.csv")) << "nothing written";
    }
}

// A link stays and its target gets the export; a device under the name is written into,
// and a full one is a failure that replaces nothing.
TEST_F(ExportRunTest, WhatTheOutputNamePointsAt) {
    const std::string target = data.file("target.csv"), link = data.file("link.csv");
    WriteBytes(target, "old");
    // The link holds a relative name, which counts from the link's own folder and not from the
    // current one, so the writer has to resolve it that way to reach the target.
    std::filesystem::create_symlink("target.csv", link);
    ASSERT_EQ(run({"--csv", link, wall}), kExportOk) << err.str();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), CsvExportBytes(kept.measure(), true));

    const std::string full = data.file("full");
    // Making a device node needs special rights. Where they are missing the test ends here as
    // skipped, after the link part has been checked.
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make device nodes here";
    for (const std::string format : {"--csv", "--pdf"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(run({format, full, wall}), kExportUnwritable);
        // The same text for both formats: the CSV and the PDF writer have to give the same reason
        // for a failed write.
        EXPECT_EQ(err.str(), "vmd-export: ファイル「" + full + "」に書き込めませんでした (ディスクに空きがありません)\n");
        EXPECT_TRUE(std::filesystem::is_character_file(full));
    }
    // Looks only at the top of the data folder, where the device lies. The .tmp files in Temp
    // belong there and are not counted, as the iterator does not go into subfolders.
    EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(data.path()), {},
                            [](const auto& e) { return e.path().filename().string().ends_with(".tmp"); }),
              0);
}

// A missing output folder is made as mkdir -p does; a file in its place is reported.
TEST_F(ExportRunTest, AMissingOutputFolderIsMade) {
    // Three levels are missing, so making only the last one would fail.
    const std::string deep = data.file("made/for/export");
    ASSERT_EQ(run({"--csv", "--out-dir", deep, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(deep + "/wall.csv"), CsvExportBytes(kept.measure(), true));
    WriteBytes(data.file("plain"), "a file");
    // The path exists but is a file, so no folder can be made there. That is reported as an output
    // problem, before any picture is read.
    EXPECT_EQ(run({"--csv", "--out-dir", data.file("plain"), wall}), kExportUnwritable);
    EXPECT_EQ(err.str(), "vmd-export: フォルダ「" + data.file("plain") + "」を作れませんでした (同じ名前のファイルがあります)\n");
}

// What a run killed between writing and renaming left is removed by the next run that
// writes there, once it is a minute old; a write in progress elsewhere keeps its file.
TEST_F(ExportRunTest, StaleTemporariesOfTheOutputGo) {
    // The run is given the link while the leftovers lie beside the target, so the cleaning has to
    // look in the folder the link leads to.
    const std::string target = data.file("reports/wall.csv");
    std::filesystem::create_directories(data.file("reports"));
    std::filesystem::create_symlink(target, data.file("link.csv"));
    // Writes a leftover and sets its times back by the given number of seconds, as age decides
    // whether it goes. An ASSERT failing in here leaves the lambda only, not the test.
    const auto make = [&](const std::string& name, int secondsAgo) {
        WriteBytes(data.file("reports/" + name), "half a file");
        const std::time_t when = std::time(nullptr) - secondsAgo;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, data.file("reports/" + name).c_str(), times, 0), 0);
    };
    // Of the three, only the first is both old and made for wall.csv, so only it may go. The
    // second has the right name but is new, and the third is as old but belongs to notes.txt.
    make(".wall.csv.Ab12Cd.tmp", 3600);
    make(".wall.csv.Ef34Gh.tmp", 0);
    make(".notes.txt.Ab12Cd.tmp", 3600);
    ASSERT_EQ(run({"--csv", data.file("link.csv"), wall}), kExportOk) << err.str();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(data.file("reports"))) left.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".notes.txt.Ab12Cd.tmp", ".wall.csv.Ef34Gh.tmp", "wall.csv"}));
}

#ifdef VMD_EXPORT_PROGRAM
// The program under `ulimit -f`: the write fails and is reported instead of SIGXFSZ
// ending it, and neither the report nor its temporary stays.
TEST_F(ExportRunTest, TheProgramReportsAWritePastTheFileSizeLimit) {
    const std::string out = data.file("reports");
    std::filesystem::create_directories(out);
    // The program finds the kept copies through this variable, so it works on the fixture's data
    // folder and not on that of the user running the tests.
    const std::string dataDir = "VMD_DATA_DIR=" + data.path();
    // All strings are built before the fork and stay alive in the child, so the pointers in argv
    // and envp are valid at execve and the child allocates nothing.
    const std::string program = VMD_EXPORT_PROGRAM;
    const std::string pdf = out + "/wall.pdf", said = data.file("said.txt");
    const char* argv[] = {program.c_str(), "--pdf", pdf.c_str(), wall.c_str(), nullptr};
    // This is the child's whole environment, nothing is inherited. The offscreen platform lets Qt
    // start without a display.
    const char* envp[] = {dataDir.c_str(), "QT_QPA_PLATFORM=offscreen", nullptr};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes system calls only and leaves by _exit, so the buffers and exit handlers it
    // shares with the test program do not run twice. The codes 100 to 102 tell which step failed
    // before the program started.
    if (child == 0) {
        const int messages = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The descriptor made by dup2 does not carry the close-on-exec flag, so standard error
        // stays open in the program while the first descriptor closes.
        if (messages < 0 || ::dup2(messages, STDERR_FILENO) < 0) ::_exit(102);
        // The limit survives execve and counts per file: the report has to be larger than 4096
        // bytes for the write to fail, while the short message still fits in its own file.
        const struct rlimit limit = {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
        ::execve(argv[0], const_cast<char* const*>(argv), const_cast<char* const*>(envp));
        ::_exit(101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Has to come before the exit status is read, which has a meaning only for a process that
    // ended by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kExportUnwritable);
    // Compares everything the program wrote to standard error, so any extra line from a library
    // would fail here too.
    EXPECT_EQ(ReadBytes(said), "vmd-export: ファイル「" + pdf + "」に書き込めませんでした (ファイルが大きすぎます)\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 0) << "no report, no temporary";
}
#endif

TEST_F(ExportRunTest, PdfReportOfTheKeptGroupOrTheOneAsked) {
    const std::string pdf = data.file("wall.pdf");
    ASSERT_EQ(run({"--pdf", pdf, wall}), kExportOk) << err.str();
    // A copy of the first report, since the next run writes to the same path.
    const std::string drawn = *ReadBytes(pdf);
    EXPECT_EQ(drawn.rfind("%PDF-1.4", 0), 0u);
    ASSERT_EQ(run({"--pdf", "--group", "2", pdf, wall}), kExportOk) << err.str();
    EXPECT_NE(*ReadBytes(pdf), drawn) << "group 2 holds the area, group 0 the distance";
    // The output folder is made before any measurements are read, so it exists after this run, but
    // no report is in it.
    EXPECT_EQ(run({"--pdf", "--out-dir", data.file("none"), other}), kExportUnreadable);
    EXPECT_FALSE(ReadBytes(data.file("none/other.pdf")));
}

TEST_F(ExportRunTest, JsonOfEveryItemWithItsSpread) {
    const std::string json = data.file("wall.json");
    ASSERT_EQ(run({"--json", json, wall}), kExportOk) << err.str();
    const std::string bytes = *ReadBytes(json);
    // The command line leaves pointSigma at the default in ExportOptions, so the bytes agree only
    // as long as that default equals kDefaultPointSigma.
    EXPECT_EQ(bytes, JsonExportBytes(kept, kDefaultPointSigma));
    // Read back by a JSON reader of its own.
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_EQ(root.value("format").toString(), QStringLiteral("vermada-measurements"));
    const QJsonArray steps = root.value("uncertainty").toObject().value("gridStep").toArray();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_GT(steps.at(0).toDouble(), 0);
    EXPECT_LT(steps.at(0).toDouble(), 1);
    EXPECT_EQ(root.value("picture").toString().toStdString(), wall);
    const QJsonObject d = root.value("distances").toArray().at(0).toObject();
    // The corners are 1200 and 900 apart, so the length is 1500; the second point's x, checked
    // below, is the 600 it was drawn to.
    EXPECT_DOUBLE_EQ(d.value("length").toDouble(), 1500);
    EXPECT_GT(d.value("lengthPm").toDouble(), 1);
    EXPECT_EQ(d.value("points").toArray().at(1).toArray().at(0).toDouble(), 600);
    const QJsonObject a = root.value("areas").toArray().at(0).toObject();
    EXPECT_EQ(a.value("name").toString(), QStringLiteral("外壁１階南面"));
    EXPECT_EQ(a.value("group").toInt(), 2);
    // Lengths are given in millimetres but areas in square metres: 2000 by 1000 mm gives 2.
    EXPECT_DOUBLE_EQ(a.value("area").toDouble(), 2);
    EXPECT_GT(a.value("areaPm").toDouble(), 0);

    // The sigma of vmd.ini widens every ±; the measuring grid's part stays as it is.
    ExportOptions doubled = ParseExportOptions({"--json", json, wall});
    // The sigma comes from vmd.ini, so it is set on the parsed options and RunExport is called
    // directly, without the fixture's helper.
    doubled.pointSigma = 2 * kDefaultPointSigma;
    ASSERT_EQ(RunExport(doubled, temp(), err), kExportOk);
    const QJsonObject d2 = QJsonDocument::fromJson(QByteArray::fromStdString(*ReadBytes(json)))
                               .object().value("distances").toArray().at(0).toObject();
    // Twice the clicks' part; the grid's part (steps of 0.5 mm here) stays.
    EXPECT_NEAR(d2.value("lengthPm").toDouble(), 2 * d.value("lengthPm").toDouble(), 0.75);
    // For a ± under 7.5 this bound is stricter than the one above. With 4, the tolerance would
    // still accept 7.25, while this asks for more than 7.6.
    EXPECT_GT(d2.value("lengthPm").toDouble(), 1.9 * d.value("lengthPm").toDouble());

    const std::string out = data.file("out");
    std::filesystem::create_directories(out);
    ASSERT_EQ(run({"--json", "--out-dir", out, wall}), kExportOk) << err.str();
    // The JSON names the picture but not the output, so writing into a folder gives the same bytes
    // as writing to a named file.
    EXPECT_EQ(ReadBytes(out + "/wall.json"), bytes);
}

TEST_F(ExportRunTest, DxfOfEveryGroupOrTheOneAsked) {
    const std::string dxf = data.file("wall.dxf");
    ASSERT_EQ(run({"--dxf", dxf, wall}), kExportOk) << err.str();
    // Called without a group the writer draws all of them, which is what a command line without
    // --group must give.
    EXPECT_EQ(ReadBytes(dxf), DxfExportBytes(kept.measure()));
    EXPECT_NE(ReadBytes(dxf)->find("GROUP2_AREA_ADD"), std::string::npos);
    ASSERT_EQ(run({"--dxf", "--group", "0", dxf, wall}), kExportOk) << err.str();
    // Group 0 asked for is not the same as no group: it has to reach the writer as a value, or
    // group 2's area would be drawn as well.
    EXPECT_EQ(ReadBytes(dxf), DxfExportBytes(kept.measure(), 0));
    EXPECT_EQ(ReadBytes(dxf)->find("GROUP2_AREA_ADD"), std::string::npos);

    const std::string out = data.file("out");
    // The folder was not made beforehand; the export does it.
    ASSERT_EQ(run({"--dxf", "--out-dir", out, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(out + "/wall.dxf"), DxfExportBytes(kept.measure()));
}

// The picture re-projected at its own scale at the reference, or at the one asked, with
// the world file that places it; a size past the limit is refused before any pixel.
TEST_F(ExportRunTest, RectifiedPictureWithItsWorldFile) {
    // The expected frame is worked out from the measurements by the same steps the export takes,
    // so size and world file can be compared exactly.
    const MeasureContext m = kept.measure();
    const struct {
        std::vector<std::string> options;
        double mmPerPixel;
    } cases[] = {{{}, NativeMmPerPixel(m)}, {{"--mm-per-pixel", "10", "--overlays"}, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmPerPixel);
        const std::string png = data.file("front.png");
        std::vector<std::string> args = c.options;
        // The options go in front, so the output and the picture stay the last two arguments in
        // both cases.
        args.insert(args.end(), {"--rectified", png, wall});
        ASSERT_EQ(run(args), kExportOk) << err.str();
        const auto frame = FrameOf(DefaultRectifiedRect(m), c.mmPerPixel);
        ASSERT_TRUE(frame);
        const QImage image(QString::fromStdString(png));
        EXPECT_EQ(image.width(), frame->width);
        EXPECT_EQ(image.height(), frame->height);
        // The world file lies beside the picture under the same name, with .pgw for a .png; the
        // .jpg further down would have a .jgw.
        EXPECT_EQ(ReadBytes(data.file("front.pgw")), WorldFileText(*frame));
    }
    // The area alone is 2000 mm wide, which at 0.001 mm per pixel means two million pixels across.
    // The frame is refused before the picture is loaded, and the status is that of the
    // measurements, not of the output.
    EXPECT_EQ(run({"--rectified", "--mm-per-pixel", "0.001", data.file("huge.jpg"), wall}), kExportUnreadable);
    EXPECT_NE(err.str().find("正面画像が大きすぎます"), std::string::npos) << err.str();
    EXPECT_FALSE(ReadBytes(data.file("huge.jpg")));
    EXPECT_FALSE(ReadBytes(data.file("huge.jgw")));
}

// Without a reference rectangle there are no millimetres to draw in: nothing is written
// and the status says the measurements were the trouble, not the output.
TEST_F(ExportRunTest, DxfWithoutAReferenceRectangleIsRefused) {
    const std::string work = data.file("work"), dxf = data.file("w.dxf");
    std::filesystem::create_directories(work);
    // Holds one distance, so the refusal comes from the unset reference rectangle and not from
    // there being nothing to draw.
    Document unset;
    unset.AddDistance({10, 10}, {20, 20}, false);
    ASSERT_TRUE(SaveTemp(unset, work, 1, prompter));
    EXPECT_EQ(run({"--work-folder", work, "--dxf", dxf}), kExportUnreadable);
    // With no picture on the command line, the message names the working folder as the source.
    EXPECT_EQ(err.str(), "vmd-export: " + work + ": 基準矩形が設定されていないため、ＤＸＦファイルを出力できません。\n");
    EXPECT_FALSE(ReadBytes(dxf));
}

// A lens for the wall's 64 x 48 picture, strong enough to move every measured point.
LensProfile WallLens() {
    LensProfile p;
    p.Make = "Acme";
    p.Model = "Phone 1";
    // Width and Height have to match the wall picture, or the profile would be refused as one that
    // does not fit.
    p.Width = 64;
    p.Height = 48;
    p.fx = p.fy = 400;
    p.cx = 32;
    p.cy = 24;
    p.k1 = -0.05;
    return p;
}

TEST_F(ExportRunTest, TheLensChoiceKeptWithThePictureIsUsedUnlessTheCommandLineSaysOtherwise) {
    const std::string csv = data.file("wall.csv");
    Document corrected = kept;
    corrected.Lens = LensUse{LensUse::Applied, WallLens()};
    const std::string plain = CsvExportBytes(kept.measure(), true);
    const std::string lensed = CsvExportBytes(corrected.measure(), true);
    // Guards the rest of the test: if the lens changed nothing in the CSV, the comparisons below
    // could not tell the two apart.
    ASSERT_NE(plain, lensed);

    // No choice kept: measured as clicked, byte for byte as before.
    ASSERT_EQ(run({"--csv", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), plain);
    // A profile given for the picture's size.
    const std::string profile = data.file("lens.yml");
    // Nothing is stored with the picture yet, so the correction in this run can come only from the
    // file.
    WriteBytes(profile, EncodeLensProfile(WallLens()));
    ASSERT_EQ(run({"--csv", "--lens", profile, csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), lensed);

    // The choice kept with the measurements, and --no-lens over it.
    corrected.Changed = 1;
    // The same two calls as in SetUp, now with the lens set, replace the kept measurements, so the
    // next run needs no --lens to be corrected.
    ASSERT_TRUE(SaveTemp(corrected, temp(), 1, prompter));
    SaveSet(corrected, temp(), prompter);
    ASSERT_EQ(run({"--csv", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), lensed);
    // --no-lens clears the choice in the loaded document before anything is measured, so the
    // values are again those of the plain clicks.
    ASSERT_EQ(run({"--csv", "--no-lens", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), plain);
}

// Through the lens the rectified picture covers the corrected extent, where the DXF of the
// corrected values lies, and its world file says so.
TEST_F(ExportRunTest, TheRectifiedPictureGoesThroughTheLensToo) {
    Document corrected = kept;
    corrected.Lens = LensUse{LensUse::Applied, WallLens()};
    // Extent and scale are both taken from the corrected measurements, so a run that used the lens
    // for one of them only would give another frame.
    const MeasureContext m = corrected.measure(), plain = kept.measure();
    const auto frame = FrameOf(DefaultRectifiedRect(m), NativeMmPerPixel(m));
    const auto plainFrame = FrameOf(DefaultRectifiedRect(plain), NativeMmPerPixel(plain));
    ASSERT_TRUE(frame && plainFrame);
    ASSERT_NE(WorldFileText(*frame), WorldFileText(*plainFrame)) << "the lens moves the extent";
    const std::string profile = data.file("lens.yml"), png = data.file("front.png");
    WriteBytes(profile, EncodeLensProfile(WallLens()));
    ASSERT_EQ(run({"--rectified", "--lens", profile, png, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(data.file("front.pgw")), WorldFileText(*frame));
    // The size is read back from the written file, so it shows what was saved and not just what
    // was planned.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(frame->width, frame->height));
}

TEST_F(ExportRunTest, AProfileThatDoesNotFitThePictureOrCannotBeReadWritesNothing) {
    const std::string csv = data.file("wall.csv"), profile = data.file("lens.yml");
    LensProfile wrongSize = WallLens();
    // A profile that can be decoded but is made for 4000 by 48, so it is refused only when it is
    // fitted to the 64 by 48 picture.
    wrongSize.Width = 4000;
    WriteBytes(profile, EncodeLensProfile(wrongSize));
    EXPECT_EQ(run({"--csv", "--lens", profile, csv, wall}), kExportUnreadable);
    EXPECT_NE(err.str().find("合いません"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(csv));
    // This one fails earlier: the file is decoded once, before the first picture, and an
    // unreadable one ends the whole run.
    WriteBytes(profile, "not a profile");
    EXPECT_EQ(run({"--csv", "--lens", profile, csv, wall}), kExportUnreadable);
    EXPECT_NE(err.str().find("読めません"), std::string::npos) << err.str();
    EXPECT_EQ(run({"--csv", "--lens", data.file("none.yml"), csv, wall}), kExportUnreadable);
    EXPECT_FALSE(std::filesystem::exists(csv));
    // These three are refused by the parser, so they throw and give no status. The empty name
    // matters because an empty lensFile means that no --lens was given, so the export would go on
    // without the profile that was asked for.
    EXPECT_THROW(ParseExportOptions({"--csv", "--lens", profile, "--no-lens", csv, wall}), UsageError);
    EXPECT_THROW(ParseExportOptions({"--csv", "--lens", profile, "--work-folder", temp(), csv}), UsageError);
    EXPECT_THROW(ParseExportOptions({"--csv", "--lens", "", csv, wall}), UsageError);
}

}  // namespace
}  // namespace vmd
