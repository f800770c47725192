/*
 * Checks how the settings file vmd.ini is parsed, written and merged, how the recent file list is
 * kept, and how old work files are deleted. Most of the settings tests write into a scratch
 * folder, either raw bytes or an AppSettings through SaveAppSettings, and then compare what
 * LoadAppSettings gives back or the bytes on disk. ParseAppSettings is also called directly on
 * text where no file is needed. The shared kDefaults supplies the fallback for whatever the text
 * leaves out, so an expected result is often a copy of it with a few fields changed. The deletion
 * tests pass in a fixed time and set the files' own times, so the ages don't depend on the clock.
 */
#include "document/app_settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "document/cp932.h"
#include "document/file_test_support.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

using testing_files::Exists;
using testing_files::ReadBytes;
using testing_files::ScratchFolder;
using testing_files::WriteBytes;

// Shared by the tests and const, so a test that needs other values changes a copy. The two folders
// are made-up paths: they only show which argument ends up in which field.
const AppSettings kDefaults = AppSettings::Defaults("/opt/vmd", "/home/u");

// Uses EXPECT rather than ASSERT, so one run reports each differing field instead of stopping at
// the first. LastFileName is counted from 1 to 5, like its keys in the file.
void ExpectSameSettings(const AppSettings& a, const AppSettings& b) {
    EXPECT_EQ(a.ImageFolder, b.ImageFolder);
    EXPECT_EQ(a.PD25Folder, b.PD25Folder);
    EXPECT_EQ(a.CsvFolder, b.CsvFolder);
    EXPECT_EQ(a.Csv2Folder, b.Csv2Folder);
    EXPECT_EQ(a.PdfFolder, b.PdfFolder);
    EXPECT_EQ(a.DxfFolder, b.DxfFolder);
    EXPECT_EQ(a.PanWindowFlag, b.PanWindowFlag);
    EXPECT_EQ(a.PanWindowPixels, b.PanWindowPixels);
    EXPECT_EQ(a.DrawTextSize, b.DrawTextSize);
    EXPECT_EQ(a.ShortCutButtonFlag, b.ShortCutButtonFlag);
    EXPECT_EQ(a.PD25Flag, b.PD25Flag);
    EXPECT_EQ(a.AdjustDrawFlag, b.AdjustDrawFlag);
    EXPECT_EQ(a.SpaceNameInputFlag, b.SpaceNameInputFlag);
    EXPECT_EQ(a.ColorBase, b.ColorBase);
    EXPECT_EQ(a.ColorCrossLine, b.ColorCrossLine);
    EXPECT_EQ(a.ColorBaseLine, b.ColorBaseLine);
    EXPECT_EQ(a.ColorBaseUnit, b.ColorBaseUnit);
    EXPECT_EQ(a.ColorDistance, b.ColorDistance);
    EXPECT_EQ(a.ColorSpaceAdd, b.ColorSpaceAdd);
    EXPECT_EQ(a.ColorSpaceSub, b.ColorSpaceSub);
    EXPECT_EQ(a.ColorBase2, b.ColorBase2);
    EXPECT_EQ(a.ColorCrossLine2, b.ColorCrossLine2);
    EXPECT_EQ(a.ColorBaseLine2, b.ColorBaseLine2);
    EXPECT_EQ(a.ColorBaseUnit2, b.ColorBaseUnit2);
    EXPECT_EQ(a.ColorDistance2, b.ColorDistance2);
    EXPECT_EQ(a.ColorSpaceAdd2, b.ColorSpaceAdd2);
    EXPECT_EQ(a.ColorSpaceSub2, b.ColorSpaceSub2);
    EXPECT_EQ(a.DeleteTempLimit, b.DeleteTempLimit);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.LastFileName[i], b.LastFileName[i]) << "LastFileName " << i;
    EXPECT_EQ(a.LoupeFlag, b.LoupeFlag);
    EXPECT_EQ(a.MeasureListFlag, b.MeasureListFlag);
    EXPECT_EQ(a.CornerSnap, b.CornerSnap);
}

TEST(AppSettings, DefaultsTakeTheHomeFolderForTheDriveAndTheProgramFolderForPD25) {
    EXPECT_EQ(kDefaults.ImageFolder, "/home/u");
    EXPECT_EQ(kDefaults.CsvFolder, "/home/u");
    EXPECT_EQ(kDefaults.Csv2Folder, "/home/u");
    EXPECT_EQ(kDefaults.PdfFolder, "/home/u");
    EXPECT_EQ(kDefaults.DxfFolder, "/home/u");
    EXPECT_EQ(kDefaults.PD25Folder, "/opt/vmd");
}

TEST(AppSettings, SamplePicturesThatCameWithTheProgramAreTheFirstImageFolder) {
    // The optional third argument replaces the home folder for ImageFolder alone; the export
    // folders still start in the home folder.
    const AppSettings s = AppSettings::Defaults("/usr/bin", "/home/u", "/usr/share/vmd/samples");
    EXPECT_EQ(s.ImageFolder, "/usr/share/vmd/samples");
    EXPECT_EQ(s.CsvFolder, "/home/u");
    EXPECT_EQ(s.Csv2Folder, "/home/u");
    EXPECT_EQ(s.PdfFolder, "/home/u");
    EXPECT_EQ(s.PD25Folder, "/usr/bin");
    // A file that names the folder keeps it.
    const AppSettings read = ParseAppSettings("[Folder]\nImage=/data/site\n", s);
    EXPECT_EQ(read.ImageFolder, "/data/site");
}

TEST(SaveAppSettings, ADefaultFileHoldsEveryKeyInTheTablesOrder) {
    ScratchFolder folder;
    SaveAppSettings(folder.file("vmd.ini"), kDefaults);
    // Compares the whole file byte for byte, so a new key, another order or a changed default has
    // to be entered here too. Sections are parted by one blank line with none at the end, and
    // DxfFolder sits under [Extra], not with the other folders.
    EXPECT_EQ(*ReadBytes(folder.file("vmd.ini")),
              "[Folder]\n"
              "Image=/home/u\n"
              "PD25=/opt/vmd\n"
              "Csv=/home/u\n"
              "Csv2=/home/u\n"
              "Pdf=/home/u\n"
              "\n"
              "[PanWindow]\n"
              "Flag=0\n"
              "Size=300\n"
              "\n"
              "[DrawText]\n"
              "Size=12\n"
              "\n"
              "[ShortCutButton]\n"
              "Flag=1\n"
              "\n"
              "[PD25]\n"
              "Flag=0\n"
              "\n"
              "[AdjustDraw]\n"
              "Flag=1\n"
              "\n"
              "[SpaceNameInput]\n"
              "Flag=1\n"
              "\n"
              "[Color]\n"
              "Base=0\n"
              "CrossLine=255\n"
              "BaseLine=128\n"
              "BaseUnit=16711935\n"
              "Distance=32768\n"
              "SpaceAdd=16711680\n"
              "SpaceSub=255\n"
              "Base2=8421504\n"
              "CrossLine2=8421504\n"
              "BaseLine2=8421504\n"
              "BaseUnit2=8421504\n"
              "Distance2=8421504\n"
              "SpaceAdd2=8421504\n"
              "SpaceSub2=8421504\n"
              "\n"
              "[DeleteTemp]\n"
              "Limit=0\n"
              "\n"
              "[LastFileName]\n"
              "1=\n"
              "2=\n"
              "3=\n"
              "4=\n"
              "5=\n"
              "\n"
              "[Extra]\n"
              "Loupe=1\n"
              "MeasureList=0\n"
              "PointSigma=0.5\n"
              "DxfFolder=/home/u\n"
              "CornerSnap=1\n");
    // The folder listing also shows that no temporary file stays behind after a successful save.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"vmd.ini"});
}

TEST(SaveAppSettings, KeepsSectionsAndKeysItDoesNotKnowInTheirOrder) {
    ScratchFolder folder;
    // Mixes known and foreign entries: "flag" is the known Flag in another case, Dock is foreign,
    // and 9 lies beyond the five slots of the list. The [Loupe] section is foreign as well,
    // because the loupe setting itself is the Loupe key under [Extra].
    WriteBytes(folder.file("vmd.ini"),
               "[Loupe]\nFlag=0\nZoom=4\n"
               "[PanWindow]\nSize=250\nDock=left\nflag=1\n"
               "[LastFileName]\n1=/old.jpg\n9=/kept.jpg\n"
               "[List]\nVisible=1\n");
    AppSettings s = kDefaults;
    // 333 is neither the 250 in the file nor the default 300, so finding it in the output proves
    // that the value in memory won.
    s.PanWindowPixels = 333;
    SaveAppSettings(folder.file("vmd.ini"), s);
    const std::string text = *ReadBytes(folder.file("vmd.ini"));
    // Our own keys carry the values in memory, in the table's order; foreign keys
    // follow in their sections, foreign sections after ours.
    EXPECT_NE(text.find("[PanWindow]\nFlag=0\nSize=333\nDock=left\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[LastFileName]\n1=\n2=\n3=\n4=\n5=\n9=/kept.jpg\n\n"
                        "[Extra]\nLoupe=1\nMeasureList=0\nPointSigma=0.5\nDxfFolder=/home/u\nCornerSnap=1\n\n"
                        "[Loupe]\nFlag=0\nZoom=4\n\n[List]\nVisible=1\n"),
              std::string::npos)
        << text;
    // Slot 1 is empty in memory, and that empty value must overwrite the old name rather than
    // count as nothing to save.
    EXPECT_EQ(text.find("/old.jpg"), std::string::npos);
    // The key spelled "flag" must be replaced by "Flag=0", not kept as a foreign key; otherwise
    // the section would hold the same setting twice with different values.
    EXPECT_EQ(text.find("flag=1"), std::string::npos);
    // Reading back also proves that the kept [Loupe] Flag=0 does not switch off LoupeFlag.
    ExpectSameSettings(LoadAppSettings(folder.file("vmd.ini"), kDefaults), s);
}

TEST(LoadAppSettings, GivesBackWhatWasWritten) {
    // The values set here nearly all differ from kDefaults, so a key lost on the way would come
    // back as its default and show up. The ranged numbers stay inside their limits, since clamping
    // would change them on reading.
    AppSettings s;
    s.ImageFolder = "/home/u/写真/現場 A";
    s.PD25Folder = "/mnt/pd25";
    s.CsvFolder = "/home/u/csv";
    // Spaces at either end of a value belong to the path, so the reader must not trim them.
    s.Csv2Folder = " /leading and trailing space ";
    // For a folder, an empty value counts as a value: "Pdf=" must come back as "" and not as the
    // default "/home/u". An empty number, by contrast, keeps its default.
    s.PdfFolder = "";
    s.PanWindowFlag = true;
    s.PanWindowPixels = 420;
    s.DrawTextSize = 9;
    s.ShortCutButtonFlag = false;
    s.PD25Flag = true;
    s.AdjustDrawFlag = false;
    s.SpaceNameInputFlag = false;
    s.ColorBase = 1;
    s.ColorCrossLine = 2;
    s.ColorBaseLine = 3;
    s.ColorBaseUnit = 4;
    s.ColorDistance = 5;
    s.ColorSpaceAdd = 6;
    s.ColorSpaceSub = 7;
    s.ColorBase2 = 8;
    s.ColorCrossLine2 = 9;
    s.ColorBaseLine2 = 10;
    s.ColorBaseUnit2 = 11;
    s.ColorDistance2 = 12;
    s.ColorSpaceAdd2 = 16777215;
    // As a signed 32-bit number, 0x80000005 is 2147483653 - 4294967296 = -2147483643. Colours
    // therefore have to pass through with their sign and must not be clamped at 0.
    s.ColorSpaceSub2 = -2147483643;  // a system colour, 0x80000005
    s.DeleteTempLimit = 30;
    s.LastFileName[1] = "/home/u/写真/外壁.jpg";
    // Only the first "=" of a line parts key from value; splitting at the last one would break
    // this name.
    s.LastFileName[2] = "/home/u/a=b.jpg";
    // Brackets inside a value must not be taken for a section heading.
    s.LastFileName[3] = "/home/u/[x].bmp";
    s.LastFileName[4] = "";
    s.LastFileName[5] = "/e.jpg";
    s.LoupeFlag = false;
    s.MeasureListFlag = true;
    ScratchFolder folder;
    SaveAppSettings(folder.file("vmd.ini"), s);
    ExpectSameSettings(LoadAppSettings(folder.file("vmd.ini"), kDefaults), s);
}

TEST(LoadAppSettings, AMissingFileGivesTheDefaults) {
    ScratchFolder folder;
    ExpectSameSettings(LoadAppSettings(folder.file("vmd.ini"), kDefaults), kDefaults);
    // A missing parent folder counts the same as a missing file: defaults, not an error.
    ExpectSameSettings(LoadAppSettings(folder.file("no/such/folder/vmd.ini"), kDefaults), kDefaults);
}

TEST(LoadAppSettings, MissingOrUnreadableKeysKeepTheirDefaults) {
    ScratchFolder folder;
    // The byte order mark stands directly before the first heading; if it were not skipped,
    // [color] would go unrecognised and Distance=42 would be lost. The carriage returns must go
    // too, or the file name would end in one. "blue" and the empty Size are no numbers, so both
    // keep their defaults.
    WriteBytes(folder.file("vmd.ini"),
               "\xEF\xBB\xBF[color]\r\n"
               "Distance=42\r\n"
               "SpaceAdd=blue\r\n"
               "[PanWindow]\r\n"
               "Flag=2\r\n"
               "Size=\r\n"
               "[ShortCutButton]\r\n"
               "Flag=0\r\n"
               "[LastFileName]\r\n"
               "2=/b.jpg\r\n");
    AppSettings expected = kDefaults;
    expected.ColorDistance = 42;
    expected.PanWindowFlag = true;  // any non-zero value is true
    expected.ShortCutButtonFlag = false;
    expected.LastFileName[2] = "/b.jpg";
    ExpectSameSettings(LoadAppSettings(folder.file("vmd.ini"), kDefaults), expected);
}

TEST(LoadAppSettings, NumbersAreClampedToTheRangesOfTheSettingsDialog) {
    struct Case {
        const char* text;
        // The values expected after clamping to 100..500, 8..20 and 0..100. The rows cover the
        // ends of the 32-bit range, values just outside a limit, and the limits themselves, which
        // must pass unchanged.
        int32_t panPixels, textSize, deleteLimit;
    } cases[] = {
        {"[PanWindow]\nSize=-2147483648\n[DrawText]\nSize=100000000\n[DeleteTemp]\nLimit=2147483647\n", 100, 20, 100},
        {"[PanWindow]\nSize=2147483647\n[DrawText]\nSize=-5\n[DeleteTemp]\nLimit=-2147483648\n", 500, 8, 0},
        {"[PanWindow]\nSize=99\n[DrawText]\nSize=21\n[DeleteTemp]\nLimit=101\n", 100, 20, 100},
        {"[PanWindow]\nSize=100\n[DrawText]\nSize=20\n[DeleteTemp]\nLimit=0\n", 100, 20, 0},
        {"[PanWindow]\nSize=500\n[DrawText]\nSize=8\n[DeleteTemp]\nLimit=100\n", 500, 8, 100},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        WriteBytes(folder.file("vmd.ini"), c.text);
        const AppSettings s = LoadAppSettings(folder.file("vmd.ini"), kDefaults);
        EXPECT_EQ(s.PanWindowPixels, c.panPixels) << c.text;
        EXPECT_EQ(s.DrawTextSize, c.textSize) << c.text;
        EXPECT_EQ(s.DeleteTempLimit, c.deleteLimit) << c.text;
    }
}

TEST(LoadAppSettings, AFileFromAWindowsInstallationIsReadAsShiftJis) {
    ScratchFolder folder;
    // Nothing in the file names its encoding, so the loader has to tell it from the bytes. The
    // strings it returns are UTF-8 again, as the comparisons below show.
    WriteBytes(folder.file("vmd.ini"), Utf8ToCp932("[Folder]\nImage=C:\\写真\n[LastFileName]\n1=C:\\写真\\外壁.jpg\n"));
    const AppSettings s = LoadAppSettings(folder.file("vmd.ini"), kDefaults);
    EXPECT_EQ(s.ImageFolder, "C:\\写真");
    EXPECT_EQ(s.LastFileName[1], "C:\\写真\\外壁.jpg");
}

TEST(SaveAppSettings, AFileNameWithALineBreakCannotInjectSettings) {
    AppSettings s = kDefaults;
    // Written as it stands, this name would add a [DeleteTemp] section with Limit=1, and work
    // files would be deleted after a day.
    s.LastFileName[1] = "/tmp/evil\n[DeleteTemp]\nLimit=1";
    ScratchFolder folder;
    SaveAppSettings(folder.file("vmd.ini"), s);
    const AppSettings back = LoadAppSettings(folder.file("vmd.ini"), kDefaults);
    EXPECT_EQ(back.DeleteTempLimit, 0);
    // The whole name is dropped, not cut at the line break: "/tmp/evil" would be a path that
    // nobody opened.
    EXPECT_EQ(back.LastFileName[1], "");
}

TEST(SaveAppSettings, AFailedWriteIsAFileErrorAndKeepsTheOldFile) {
    ScratchFolder folder;
    EXPECT_THROW(SaveAppSettings(folder.file("missing/vmd.ini"), kDefaults), FileError);
    // A folder in the way of the rename.
    std::filesystem::create_directories(folder.file("vmd.ini/inside"));
    EXPECT_THROW(SaveAppSettings(folder.file("vmd.ini"), kDefaults), FileError);
    // The folder in the way is still there, and neither failed save has left a temporary file
    // beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"vmd.ini"});
}

TEST(PushRecentFile, KeepsFiveNewestFirstWithoutDuplicates) {
    struct Row {
        std::vector<std::string> opened;
        // Slot i of LastFileName is compared with list[i - 1]. In the fourth row the list grows to
        // /c, /b, /a, and opening /b again moves it to the front, giving /b, /c, /a rather than a
        // second /b.
        std::vector<std::string> list;  // entries 1..5
    };
    const Row rows[] = {
        {{"/a"}, {"/a", "", "", "", ""}},
        {{"/a", "/b"}, {"/b", "/a", "", "", ""}},
        {{"/a", "/a"}, {"/a", "", "", "", ""}},
        {{"/a", "/b", "/c", "/b"}, {"/b", "/c", "/a", "", ""}},
        {{"/a", "/b", "/c", "/d", "/e"}, {"/e", "/d", "/c", "/b", "/a"}},
        {{"/a", "/b", "/c", "/d", "/e", "/f"}, {"/f", "/e", "/d", "/c", "/b"}},
        {{"/a", "/b", "/c", "/d", "/e", "/a"}, {"/a", "/e", "/d", "/c", "/b"}},
        {{"/a", "/b", "/c", "/d", "/e", "/e"}, {"/e", "/d", "/c", "/b", "/a"}},
        {{"/A.jpg", "/a.jpg"}, {"/a.jpg", "/A.jpg", "", "", ""}},  // case matters
    };
    for (const Row& r : rows) {
        AppSettings s;
        std::string trace;
        for (const std::string& f : r.opened) {
            PushRecentFile(s, f);
            trace += f + " ";
        }
        // Set after the inner loop because the message is taken at this point, when it holds the
        // complete sequence of opened files.
        SCOPED_TRACE(trace);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.LastFileName[i], r.list[i - 1]) << i;
    }
}

// Gives each test its own folder and a fixed present, so file ages are exact to the second.
class DeleteOldWorkFilesTest : public ::testing::Test {
protected:
    static constexpr std::time_t kNow = 1800000000;
    static constexpr std::time_t kDay = 86400;

    // The time has to be set after the write, because writing stamps the file with the real clock.
    void Make(const std::string& name, std::time_t lastWrite) {
        WriteBytes(folder.file(name), name);
        SetTime(name, lastWrite);
    }
    // Sets the access and the modification time. ASSERT leaves only this helper on failure, not
    // the test that called it.
    void SetTime(const std::string& name, std::time_t lastWrite) {
        const struct timespec times[2] = {{lastWrite, 0}, {lastWrite, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0), 0);
    }
    ScratchFolder folder;
};

TEST_F(DeleteOldWorkFilesTest, WithLimitThreeFilesFourDaysOldGoAndTwoDaysOldStay) {
    Make("1.tmp", kNow - 4 * kDay);
    Make("wall_5120[3].tmp", kNow - 4 * kDay);
    Make("OLD.TMP", kNow - 10 * kDay);
    Make("exactly3.tmp", kNow - 3 * kDay);  // last write + limit is not later than now
    Make(".1.tmp.Ab12Cd.tmp", kNow - 5 * kDay);  // left by a save that a crash cut short
    Make("2.tmp", kNow - 2 * kDay);
    Make("almost3.tmp", kNow - 3 * kDay + 1);
    Make("error.txt", kNow - 30 * kDay);     // not a work file
    Make("notes.tmp.txt", kNow - 30 * kDay);
    std::filesystem::create_directory(folder.file("folder.tmp"));
    // Makes the folder old enough to qualify, so only its being a folder can explain why it stays.
    SetTime("folder.tmp", kNow - 30 * kDay);
    // Followed, this link would look like a regular file thirty days old, since error.txt is one.
    // Neither the link nor its target may go.
    std::filesystem::create_symlink(folder.file("error.txt"), folder.file("link.tmp"));

    // The five are the first five files made above. exactly3.tmp is 259200 seconds old and goes,
    // while almost3.tmp is one second short and stays; OLD.TMP shows that the ending is matched in
    // either case.
    EXPECT_EQ(DeleteOldWorkFiles(folder.path(), 3, kNow), 5);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"2.tmp", "almost3.tmp", "error.txt", "folder.tmp",
                                                           "link.tmp", "notes.tmp.txt"}));
}

TEST_F(DeleteOldWorkFilesTest, ALimitOfZeroOrLessKeepsEverything) {
    Make("1.tmp", kNow - 400 * kDay);
    // Zero or less switches deletion off and must be checked before any age is worked out: with a
    // limit of 0, last write + limit is never later than now for an old file, so it would be
    // deleted.
    for (int32_t limit : {0, -1, INT32_MIN}) EXPECT_EQ(DeleteOldWorkFiles(folder.path(), limit, kNow), 0) << limit;
    EXPECT_TRUE(Exists(folder.file("1.tmp")));
}

TEST_F(DeleteOldWorkFilesTest, AHugeLimitDoesNotOverflowIntoDeleting) {
    Make("1.tmp", 0);
    // 2147483647 days times 86400 needs 64 bits. Wrapped to 32 bits the product would be -86400
    // seconds, which would make this file from time 0 look long overdue.
    EXPECT_EQ(DeleteOldWorkFiles(folder.path(), INT32_MAX, kNow), 0);
    EXPECT_TRUE(Exists(folder.file("1.tmp")));
}

// Uses a suite name of its own because GoogleTest does not allow TEST and TEST_F in the same
// suite. The time is spelled out since the fixture's constants are out of reach here.
TEST(DeleteOldWorkFiles, AMissingFolderDeletesNothing) {
    EXPECT_EQ(DeleteOldWorkFiles("/nonexistent/vmd/Temp", 3, 1800000000), 0);
}

TEST(ParseAppSettings, CornerSnapIsOneOfThreeUses) {
    const struct {
        const char* text;
        int32_t use;
    } cases[] = {
        {"[Extra]\nCornerSnap=0\n", kCornerSnapNever},
        {"[Extra]\nCornerSnap=2\n", kCornerSnapEveryPoint},
        {"[Extra]\ncornersnap=1\n", kCornerSnapReference},
        {"[Extra]\nCornerSnap=7\n", kCornerSnapEveryPoint},  // clamped
        {"[Extra]\nCornerSnap=-3\n", kCornerSnapNever},
        {"[Extra]\nCornerSnap=on\n", kCornerSnapReference},  // not a number: the default
        {"[Loupe]\nFlag=1\n", kCornerSnapReference},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseAppSettings(c.text, kDefaults).CornerSnap, c.use) << c.text;
    ScratchFolder folder;
    AppSettings s = kDefaults;
    s.CornerSnap = kCornerSnapEveryPoint;
    SaveAppSettings(folder.file("vmd.ini"), s);
    // The line break before the key makes sure the match starts a line and is not the tail of a
    // longer key.
    EXPECT_NE(ReadBytes(folder.file("vmd.ini"))->find("\nCornerSnap=2\n"), std::string::npos);
    EXPECT_EQ(LoadAppSettings(folder.file("vmd.ini"), kDefaults).CornerSnap, kCornerSnapEveryPoint);
}

// Two rules meet here: a positive number outside the range is clamped to the nearer limit, while
// zero, a negative or anything that is not a number gives the default. So 0.0001 becomes
// kPointSigmaMin, but 0 becomes 0.5.
TEST(ParseAppSettings, PointSigmaIsAPositiveDecimalWithinItsRange) {
    const struct {
        const char* text;
        double sigma;
    } cases[] = {
        {"[Extra]\nPointSigma=0.8\n", 0.8},
        {"[Extra]\nPointSigma=2\n", 2},
        {"[Extra]\npointsigma=1.25\n", 1.25},
        {"[Extra]\nPointSigma=0\n", 0.5},      // no spread is no setting
        {"[Extra]\nPointSigma=-1\n", 0.5},
        {"[Extra]\nPointSigma=abc\n", 0.5},
        {"[Extra]\nPointSigma=1-2\n", 0.5},    // not a number at all
        {"[Extra]\nPointSigma=1000\n", kPointSigmaMax},
        {"[Extra]\nPointSigma=0.0001\n", kPointSigmaMin},
        {"[PanWindow]\nSize=300\n", 0.5},
    };
    // The 0.5 in the table is the PointSigma of kDefaults, so changing that default means changing
    // these rows as well.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseAppSettings(c.text, kDefaults).PointSigma, c.sigma) << c.text;
    ScratchFolder folder;
    AppSettings s = kDefaults;
    // 0.75 is exact in binary, so the text in the file can be compared literally as well as the
    // number read back.
    s.PointSigma = 0.75;
    SaveAppSettings(folder.file("vmd.ini"), s);
    EXPECT_NE(ReadBytes(folder.file("vmd.ini"))->find("[Extra]\nLoupe=1\nMeasureList=0\nPointSigma=0.75\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(LoadAppSettings(folder.file("vmd.ini"), kDefaults).PointSigma, 0.75);
}
}  // namespace
}  // namespace vmd
