/*
 * Checks how a measurement document goes into numbered .tmp files and back, and how those files
 * become a picture's kept copies and return. The first tests drive SaveTemp and LoadTemp on real
 * bytes in a scratch folder, so the sizes and offsets in them are part of the stored format. The
 * later ones drive SaveSet and LoadSet with short texts in place of settings. Failures take two
 * routes: SaveTemp warns through the prompter and returns false, while loading and copying throw
 * FileError and leave a line on the ErrorTrail, which the fixture empties before a test.
 */
#include "document/work_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "document/file_test_support.h"
#include "document/setting_file.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

using testing_files::Exists;
using testing_files::F64At;
using testing_files::HandBytes;
using testing_files::I32At;
using testing_files::P;
using testing_files::ReadBytes;
using testing_files::RunUnprivileged;
using testing_files::SampleEffects;
using testing_files::SamplePlane;
using testing_files::ScratchFolder;
using testing_files::ScriptedPrompter;
using testing_files::WithI32;
using testing_files::WithU8;
using testing_files::WriteBytes;

constexpr const char* kSaveFailed = "設定情報を作業ファイルに保存できませんでした.";
constexpr const char* kKeepQuestion =
    "現在表示中の画像に対する基準等の設定が変更されています.\n現在の設定を保存しますか？";

// A filled document with three distances, a W with a fraction, a fixed cross line and the changed
// mark. OtherPlane stays empty. Several tests load into such a document on purpose, so that a
// value LoadTemp fails to reset shows up.
Document SampleDocument() {
    Document doc;
    doc.Plane = SamplePlane();
    doc.WidthText = "3600.5";
    doc.HeightText = "2400";
    doc.EffectSettings = SampleEffects();
    doc.Cross.CrossLineSet = 1;
    doc.Cross.CrossLinePoint = P(250.5, 90.25);
    doc.Changed = 1;
    return doc;
}

// GoogleTest builds a new fixture for each test, so folder and prompter start fresh. The trail is
// reached through instance() and outlives a test, so SetUp has to empty it.
class WorkFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorTrail::instance().clearForTest(); }
    ScratchFolder temp;
    ScriptedPrompter prompter;
};

// The empty document fixes the smallest layout: 184 bytes of version and base data, two counts of
// 4 bytes, W and H of 8 bytes, 20 bytes of integers and 3 single bytes, 184 + 8 + 16 + 20 + 3 =
// 231. Saving setting 1 also writes the cross line, to 0.tmp.
TEST_F(WorkFilesTest, EmptyDocumentGivesA231ByteSettingFileAndA21ByteCrossLineFile) {
    Document doc;
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));
    EXPECT_EQ(ReadBytes(temp.file("1.tmp"))->size(), 231u);
    EXPECT_EQ(ReadBytes(temp.file("0.tmp"))->size(), 21u);
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"0.tmp", "1.tmp"}));  // no temporary files left
    EXPECT_TRUE(prompter.warnings.empty());
}

TEST_F(WorkFilesTest, ADocumentRoundTripsFieldForField) {
    Document saved = SampleDocument();
    ASSERT_TRUE(SaveTemp(saved, temp.path(), 1, prompter));

    Document loaded;
    ASSERT_TRUE(LoadTemp(loaded, temp.path(), 1));
    testing_files::ExpectSameStoredBase(saved.Plane.Base, loaded.Plane.Base);
    testing_files::ExpectSameLists(saved.Plane, loaded.Plane);
    EXPECT_EQ(loaded.Plane.SpaceList[1].Name, "外壁１階南面");
    EXPECT_EQ(loaded.WidthText, "3600.5");
    EXPECT_EQ(loaded.HeightText, "2400");
    EXPECT_EQ(loaded.Plane.ReferenceW, 3600.5);
    EXPECT_EQ(loaded.EffectSettings, SampleEffects());
    EXPECT_EQ(loaded.Cross.CrossLineSet, 1);
    EXPECT_EQ(loaded.Cross.CrossLinePoint, P(250.5, 90.25));
}

// Both values of the mark are tried on both paths: setting 3 is read from its file, while setting
// 2 finds neither its own file nor the neighbour's 1.tmp and ends empty. Emptying the document
// must not touch the mark.
TEST_F(WorkFilesTest, LoadTempKeepsChangedWhateverItWas) {
    Document saved = SampleDocument();
    ASSERT_TRUE(SaveTemp(saved, temp.path(), 3, prompter));
    for (uint8_t changed : {0, 1}) {
        for (int32_t n : {3, 2}) {  // a file that exists and one that does not
            SCOPED_TRACE(std::to_string(changed) + " " + std::to_string(n));
            Document doc;
            doc.Changed = changed;
            LoadTemp(doc, temp.path(), n);
            EXPECT_EQ(doc.Changed, changed);
        }
    }
}

TEST_F(WorkFilesTest, WAndHAreStoredAsTheValuesOfTheBoxesAndComeBackAsTheirShortestText) {
    struct Row {
        const char* typed;
        double stored;
        const char* shown;
    };
    // The text shown comes from the stored number, not from what was typed: "2400.000" is stored
    // as 2400 and returns as "2400", and an empty box is stored as 0 and returns as "0".
    const Row rows[] = {
        {"3600.5", 3600.5, "3600.5"}, {"0.1", 0.1, "0.1"}, {"2400.000", 2400, "2400"},
        {"-15", -15, "-15"},          {"", 0, "0"},         {"12345.678901", 12345.678901, "12345.678901"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        Document doc;
        doc.WidthText = r.typed;
        doc.HeightText = r.typed;
        ASSERT_TRUE(SaveTemp(doc, temp.path(), 2, prompter));
        const std::string b = *ReadBytes(temp.file("2.tmp"));
        // The offsets hold for a file without distances and areas: their counts sit at 184 and
        // 188, so W follows at 192 and H at 200. A listed record would push both further back.
        EXPECT_EQ(F64At(b, 192), r.stored);
        EXPECT_EQ(F64At(b, 200), r.stored);
        Document loaded;
        ASSERT_TRUE(LoadTemp(loaded, temp.path(), 2));
        EXPECT_EQ(loaded.WidthText, r.shown);
        EXPECT_EQ(loaded.HeightText, r.shown);
    }
}

TEST_F(WorkFilesTest, AVersion2FileLoadsWithEmptyNamesAndIsWrittenBackAsVersion3) {
    HandBytes h;
    // Version number and base data with nothing set: 4 + 1 + 80 + 3 * (1 + 32) = 184 bytes, the
    // same length as in version 3.
    h.i32(2).u8(0).zeros(80).u8(0).zeros(32).u8(0).zeros(32).u8(0).zeros(32);
    h.i32(0);                                                 // no distances
    h.i32(1).i32(4).u8(1).i32(4).u8(0).pt(P(0, 0));           // one area of 4 points
    // A stored point takes 32 bytes, its own 16 and 16 more that are zero here. The fourth point
    // repeats the first, so the four outline a triangle.
    for (TDPoint q : {P(1, 1), P(9, 1), P(5, 7), P(1, 1)}) h.pt(q).pt(P(0, 0));
    h.f64(1500).f64(900).i32(0).i32(0).i32(0).i32(0).i32(0).u8(0).u8(0).u8(0);
    // 231 bytes for an empty file, 26 for the fixed part of the area and 4 points of 32 make 385.
    // A slip in the chain above would otherwise look like a failing load.
    ASSERT_EQ(h.str().size(), 231u + 26 + 32 * 4);
    WriteBytes(temp.file("3.tmp"), h.str());

    Document doc;
    ASSERT_TRUE(LoadTemp(doc, temp.path(), 3));
    ASSERT_EQ(doc.Plane.SpaceCount, 1);
    const TSpace& s = doc.Plane.SpaceList[1];
    EXPECT_EQ(s.Group, 4);
    EXPECT_EQ(s.Points, (std::vector<TDPoint>{P(1, 1), P(9, 1), P(5, 7), P(1, 1)}));
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.SlantV, 0);
    EXPECT_EQ(s.SlantH, 0);
    EXPECT_EQ(doc.WidthText, "1500");
    EXPECT_EQ(doc.HeightText, "900");

    ASSERT_TRUE(SaveTemp(doc, temp.path(), 3, prompter));
    const std::string again = *ReadBytes(temp.file("3.tmp"));
    EXPECT_EQ(I32At(again, 0), 3);
    // In version 3 the part of an area besides its points takes 63 bytes instead of 26, so the
    // same triangle gives 231 + 63 + 128 = 422 bytes, 37 more than it was read from.
    EXPECT_EQ(again.size(), 231u + 63 + 32 * 4);
}

TEST_F(WorkFilesTest, SettingsOneAndTwoTakeTheNeighbourRectangleEvenWithoutTheirOwnFile) {
    struct Row {
        int32_t load;
        const char* neighbourFile;  // written with the sample rectangle, or nullptr
        bool result;
        uint8_t otherBaseState;
    };
    // Settings 1 and 2 are each other's neighbour, while setting 3 has none and ignores both
    // files. Finding the neighbour is enough for a true result, although the setting's own
    // BaseState stays 0.
    const Row rows[] = {
        {1, "2.tmp", true, 1}, {2, "1.tmp", true, 1}, {3, "1.tmp", false, 0},
        {1, nullptr, false, 0}, {3, "2.tmp", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.load) + " " + (r.neighbourFile ? r.neighbourFile : "-"));
        ScratchFolder folder;
        if (r.neighbourFile) WriteBytes(folder.file(r.neighbourFile), EncodeSettingFile(SamplePlane(), 1, 1, {}));
        Document doc;
        EXPECT_EQ(LoadTemp(doc, folder.path(), r.load), r.result);
        EXPECT_EQ(doc.Cross.OtherBaseState, r.otherBaseState);
        EXPECT_EQ(doc.Plane.Base.BaseState, 0);
        if (r.otherBaseState == 1) {
            for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.Cross.OtherBasePoint[i], SamplePlane().Base.BasePoint[i]);
        }
    }
}

// The state LoadTemp leaves when it has no setting to show. Lists count from 1, so an empty one
// still holds its unused entry 0 and has size 1. No item may stay chosen, since its number would
// point past the end of the shortened list.
void ExpectEmptied(const Document& doc) {
    EXPECT_EQ(doc.Plane.Base.BaseState, 0);
    EXPECT_EQ(doc.Plane.Base.BaseLineWSet, 0);
    EXPECT_EQ(doc.Plane.Base.BaseLineHSet, 0);
    EXPECT_EQ(doc.Plane.Base.BaseUnitSet, 0);
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_EQ(doc.Plane.DistanceList.size(), 1u);
    EXPECT_EQ(doc.Plane.SpaceCount, 0);
    EXPECT_EQ(doc.Plane.SpaceList.size(), 1u);
    EXPECT_EQ(doc.Cross.CrossLineSet, 0);
    EXPECT_EQ(doc.Cross.OtherBaseState, 0);
    EXPECT_EQ(doc.WidthText, "1000");
    EXPECT_EQ(doc.HeightText, "1000");
    EXPECT_EQ(doc.Plane.ReferenceW, 1000);
    EXPECT_EQ(doc.SelDistanceNo, 0);
    EXPECT_EQ(doc.SelSpaceNo, 0);
}

TEST_F(WorkFilesTest, WithoutAFileTheSettingStartsEmpty) {
    Document doc = SampleDocument();
    doc.Cross.OtherBaseState = 1;
    doc.SelDistanceNo = 2;
    doc.SelSpaceNo = 1;
    EXPECT_FALSE(LoadTemp(doc, temp.path(), 3));
    ExpectEmptied(doc);
}

TEST_F(WorkFilesTest, VisitingAnUnusedSettingKeepsTheCrossLineOfSettingsOneAndTwo) {
    Document doc = SampleDocument();  // cross line fixed at (250.5, 90.25)
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));
    EXPECT_FALSE(LoadTemp(doc, temp.path(), 3));  // setting 3 was never used
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    // The step that could lose data: the document is empty now, and saving it must not leave a
    // cleared cross line in the 0.tmp that setting 1 reads back.
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 3, prompter));
    ASSERT_TRUE(LoadTemp(doc, temp.path(), 1));
    EXPECT_EQ(doc.Cross.CrossLineSet, 1);
    EXPECT_EQ(doc.Cross.CrossLinePoint, P(250.5, 90.25));
}

TEST_F(WorkFilesTest, ADamagedFileIsAnErrorOnTheTrailAndLeavesTheDocumentEmptied) {
    struct Row {
        const char* what;
        const char* file;
        std::string (*damage)(const std::string&);
    };
    // The distance count at offset 184 is raised to 2000000000 in a file cut to 300 bytes, which
    // leaves room for one record of 96. The name length byte of the first area lies behind 188
    // bytes, 3 distances of 96, the area count of 4, the fixed 26 and 5 points of 32, at offset
    // 666; 21 is the first value over the limit.
    const Row rows[] = {
        {"setting file cut short", "1.tmp", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"absurd distance count", "1.tmp",
         [](const std::string& b) { return WithI32(b, 184, 2000000000).substr(0, 300); }},
        {"name length byte above 20", "1.tmp",
         [](const std::string& b) { return WithU8(b, 188 + 3 * 96 + 4 + 26 + 32 * 5, 21); }},
        {"cross-line file cut short", "0.tmp", [](const std::string& b) { return b.substr(0, 9); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ErrorTrail::instance().clearForTest();
        Document saved = SampleDocument();
        // Saving afresh replaces both files of the round before, so a row starts from a good pair
        // and does one kind of damage.
        ASSERT_TRUE(SaveTemp(saved, temp.path(), 1, prompter));
        const std::string path = temp.file(r.file);
        const std::string damaged = r.damage(*ReadBytes(path));
        WriteBytes(path, damaged);

        Document doc = SampleDocument();
        doc.Changed = 0;
        try {
            LoadTemp(doc, temp.path(), 1);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            // The damaged file is set aside under a name the message gives.
            const std::string message = e.what();
            const size_t from = message.find("壊れたファイルは「");
            ASSERT_NE(from, std::string::npos) << message;
            const size_t start = from + std::string("壊れたファイルは「").size();
            // The name runs up to the closing bracket. The rfind at position 0 below tests for a
            // prefix, so what follows ".damaged-" is left open.
            const std::string kept = message.substr(start, message.find("」", start) - start);
            EXPECT_EQ(kept.rfind(path + ".damaged-", 0), 0u) << kept;
            EXPECT_EQ(ReadBytes(kept), damaged);
            // The emptied setting saved next takes the damaged file's place, not its bytes.
            ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));
            EXPECT_EQ(ReadBytes(kept), damaged);
            std::filesystem::remove(kept);
        }
        EXPECT_EQ(ErrorTrail::instance().lines(), std::vector<std::string>{"LoadTemp"});
        // This holds for the damaged cross line too: the setting file of that row was good, yet
        // nothing of it may remain.
        ExpectEmptied(doc);
        EXPECT_EQ(doc.Changed, 0);
    }
}

TEST_F(WorkFilesTest, AFileOfAnotherVersionIsIgnoredButCountsAsThere) {
    Document saved = SampleDocument();
    ASSERT_TRUE(SaveTemp(saved, temp.path(), 1, prompter));
    // Version 7 goes into the first 4 bytes and the rest stays as it was, so the version alone
    // decides. Unlike a missing file it gives a true result, and unlike damage it raises nothing.
    WriteBytes(temp.file("1.tmp"), WithI32(*ReadBytes(temp.file("1.tmp")), 0, 7));

    Document doc = SampleDocument();
    EXPECT_TRUE(LoadTemp(doc, temp.path(), 1));
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_EQ(doc.Plane.SpaceCount, 0);
    EXPECT_EQ(doc.Plane.Base.BaseState, 0);
    EXPECT_EQ(doc.WidthText, "1000");
    EXPECT_EQ(doc.Cross.CrossLineSet, 1);  // 0.tmp is still read
    EXPECT_TRUE(ErrorTrail::instance().empty());
}

TEST_F(WorkFilesTest, SavingSettingFourWritesFourFiveAndSixAndLeavesZeroAlone) {
    const std::string zero = "zero.tmp: not touched by setting 4";
    WriteBytes(temp.file("0.tmp"), zero);
    Document doc = SampleDocument();
    doc.CurrentSetting = 4;
    doc.CurrentPlane = 1;
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 4, prompter));
    // SaveTemp writes the plane in front, so the second one has to be swapped there first. It was
    // never filled, hence 0 distances in 5.tmp against 3 in 4.tmp.
    doc.SwapBDS();
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 5, prompter));
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"0.tmp", "4.tmp", "5.tmp", "6.tmp"}));
    EXPECT_EQ(*ReadBytes(temp.file("0.tmp")), zero);
    EXPECT_EQ(ReadBytes(temp.file("6.tmp"))->size(), 21u);
    EXPECT_EQ(I32At(*ReadBytes(temp.file("4.tmp")), 184), 3);  // plane 1 had the distances
    EXPECT_EQ(I32At(*ReadBytes(temp.file("5.tmp")), 184), 0);
}

TEST_F(WorkFilesTest, AfterTheTwoPlaneLoadTheParkedPlaneIsTheNeighbourRectangle) {
    Document saved = SampleDocument();
    saved.CurrentSetting = 4;
    saved.CurrentPlane = 1;
    saved.OtherPlane = SamplePlane();
    for (int i = 1; i <= 5; ++i) saved.OtherPlane.Base.BasePoint[i].x += 1000;  // plane 2 lies to the right
    saved.OtherPlane.DistanceCount = 0;
    saved.OtherPlane.DistanceList.resize(1);
    ASSERT_TRUE(SaveTemp(saved, temp.path(), 4, prompter));
    saved.SwapBDS();
    ASSERT_TRUE(SaveTemp(saved, temp.path(), 5, prompter));

    // The load of setting 4: plane 2 first, exchange, then plane 1.
    Document doc;
    doc.CurrentSetting = 4;
    doc.CurrentPlane = 2;
    // Plane 2 goes first so that the swap can park it. The load of plane 1 then has the
    // neighbour's rectangle at hand in OtherPlane.
    ASSERT_TRUE(LoadTemp(doc, temp.path(), 5));
    doc.SwapBDS();
    ASSERT_TRUE(LoadTemp(doc, temp.path(), 4));
    EXPECT_EQ(doc.CurrentPlane, 1);
    EXPECT_EQ(doc.Plane.DistanceCount, 3);
    EXPECT_EQ(doc.OtherPlane.DistanceCount, 0);
    EXPECT_EQ(doc.OtherPlane.Base.BaseState, 1);
    EXPECT_EQ(doc.Cross.OtherBaseState, 1);  // corrections of plane 1 are in force at once
    EXPECT_EQ(doc.Cross.CrossLineSet, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.Cross.OtherBasePoint[i], doc.OtherPlane.Base.BasePoint[i]) << i;
}

TEST_F(WorkFilesTest, SaveTempIntoAFolderThatIsNotWritableFailsWithTheMessageAndKeepsTheOldFile) {
    const std::string old = "the old setting file";
    WriteBytes(temp.file("1.tmp"), old);
    ASSERT_EQ(::chmod(temp.path().c_str(), 0555), 0);
    Document doc = SampleDocument();
    // Starts as true, so the check for false below can pass only if SaveTemp really ran and
    // reported the failure.
    bool result = true;
    // Root is not held back by permission bits. Where its rights cannot be dropped the test would
    // prove nothing, so it is skipped.
    if (!RunUnprivileged([&] { result = SaveTemp(doc, temp.path(), 1, prompter); }))
        GTEST_SKIP() << "cannot drop root rights here";
    ::chmod(temp.path().c_str(), 0755);
    EXPECT_FALSE(result);
    EXPECT_EQ(prompter.warnings, std::vector<std::string>{kSaveFailed});
    EXPECT_EQ(*ReadBytes(temp.file("1.tmp")), old);
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"1.tmp"});
    EXPECT_TRUE(ErrorTrail::instance().empty());  // SaveTemp handles its failure itself
}

TEST_F(WorkFilesTest, ADiskThatFillsUpInTheMiddleOfSaveTempKeepsTheOldFile) {
    Document doc = SampleDocument();
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));
    const std::string old = *ReadBytes(temp.file("1.tmp"));
    // The next file is larger than the room left: 40 more distances.
    for (int i = 0; i < 40; ++i) doc.AddDistance(P(i, i), P(i + 1, i + 1), false);

    // A file size limit makes the write fail part of the way, as a full disk does.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The 40 distances alone take 40 * 96 = 3840 bytes, so the write passes 1000 partway. Just the
    // soft limit is lowered, because a lowered hard limit could not be raised again without
    // special rights.
    small.rlim_cur = 1000;
    // Going over the limit sends SIGXFSZ, which ends the process by default. When it is ignored,
    // the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked later, because limit and signal handling hold for the whole
    // process and have to be put back first.
    const bool result = SaveTemp(doc, temp.path(), 1, prompter);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result);
    EXPECT_EQ(prompter.warnings, std::vector<std::string>{kSaveFailed});
    EXPECT_EQ(*ReadBytes(temp.file("1.tmp")), old);
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"0.tmp", "1.tmp"}));
}

TEST_F(WorkFilesTest, SaveTempKeepsThePermissionsOfTheFileItReplaces) {
    Document doc;
    WriteBytes(temp.file("2.tmp"), "old");
    // 0640 differs from the 0644 a new file usually gets, so a save that replaced the file without
    // carrying its mode over would be caught.
    ASSERT_EQ(::chmod(temp.file("2.tmp").c_str(), 0640), 0);
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 2, prompter));
    struct stat st;
    ASSERT_EQ(::stat(temp.file("2.tmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(WorkFilesTest, APipeUnderAWorkFilesNameCountsAsMissingInsteadOfHanging) {
    // Opening a pipe for reading normally waits for a writer. None comes here, so a load that
    // opened it like a regular file would block the test.
    ASSERT_EQ(::mkfifo(temp.file("3.tmp").c_str(), 0644), 0);
    Document doc = SampleDocument();
    EXPECT_FALSE(LoadTemp(doc, temp.path(), 3));
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
}

TEST(WorkFileKey, IsTheFileNameWithoutFolderAndExtensionAndTheChecksum) {
    struct Row {
        const char* file;
        int32_t sum;
        const char* key;
    };
    // One extension is dropped, in upper or lower case, so "archive.tar.bmp" keeps "archive.tar".
    // Spaces and non-ASCII letters stay, and a checksum of 0 is still appended.
    const Row rows[] = {
        {"/photos/wall.jpg", 5120, "wall_5120"},
        {"/a/b/IMG_0001.JPG", 0, "IMG_0001_0"},
        {"/a/写真 1.jpeg", 77, "写真 1_77"},
        {"/a/archive.tar.bmp", 5, "archive.tar_5"},
        {"/a/noext", 1, "noext_1"},
    };
    for (const Row& r : rows) EXPECT_EQ(WorkFileKey(r.file, r.sum), r.key) << r.file;
}

// The picture used here has the key wall_5120, so the copy of 1.tmp is wall_5120[1].tmp. Short
// texts do as contents because the files are copied whole, and they show which file a copy came
// from.
class PictureSetTest : public WorkFilesTest {
protected:
    Document Picture(uint8_t changed) {
        Document doc;
        doc.ImageFileName = "/photos/wall.jpg";
        doc.ImageCheckSum = 5120;
        doc.Changed = changed;
        return doc;
    }
    void WriteWorkingSet(const std::vector<int>& numbers) {
        for (int i : numbers) WriteBytes(temp.file(std::to_string(i) + ".tmp"), "work " + std::to_string(i));
    }
};

TEST_F(PictureSetTest, SaveSetAsksOnlyWhenChangedAndCopiesOnlyOnYes) {
    struct Row {
        uint8_t changed;
        bool answer;
        size_t questions;
        bool copies;
    };
    const Row rows[] = {{0, true, 0, false}, {1, false, 1, false}, {1, true, 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.changed) + (r.answer ? " yes" : " no"));
        ScratchFolder folder;
        ScriptedPrompter asked;
        asked.answer = r.answer;
        // Numbers 0, 1 and 5 exist and the others do not: a missing working file is passed over
        // and gets no copy.
        for (int i : {0, 1, 5}) WriteBytes(folder.file(std::to_string(i) + ".tmp"), "work " + std::to_string(i));
        Document doc = Picture(r.changed);
        SaveSet(doc, folder.path(), asked);
        EXPECT_EQ(asked.questions.size(), r.questions);
        if (r.questions > 0) {
            EXPECT_EQ(asked.questions[0], kKeepQuestion);
        }
        std::vector<std::string> expected{"0.tmp", "1.tmp", "5.tmp"};
        if (r.copies) {
            expected = {"0.tmp", "1.tmp", "5.tmp", "wall_5120[0].tmp", "wall_5120[1].tmp", "wall_5120[5].tmp"};
            EXPECT_EQ(*ReadBytes(folder.file("wall_5120[5].tmp")), "work 5");
        }
        EXPECT_EQ(folder.entries(), expected);
    }
}

TEST_F(PictureSetTest, ACopyThatFailsInSaveSetDoesNotStopTheOthers) {
    // 1 and 5 lie on either side of the copy that fails, so finding both shows that the error is
    // held back until the rest is done. The folder in the way is not empty, so no file can replace
    // it.
    WriteWorkingSet({1, 3, 5});
    // A folder in the way of one copy.
    std::filesystem::create_directories(temp.file("wall_5120[3].tmp/inside"));
    Document doc = Picture(1);
    EXPECT_THROW(SaveSet(doc, temp.path(), prompter), FileError);
    EXPECT_EQ(ErrorTrail::instance().lines(), std::vector<std::string>{"SaveSet"});
    EXPECT_EQ(*ReadBytes(temp.file("wall_5120[1].tmp")), "work 1");
    EXPECT_EQ(*ReadBytes(temp.file("wall_5120[5].tmp")), "work 5");
}

TEST_F(PictureSetTest, LoadSetForAPictureWithoutCopiesDeletesTheWholeWorkingSet) {
    WriteWorkingSet({0, 1, 2, 3, 4, 5, 6});
    WriteBytes(temp.file("other_1[1].tmp"), "another picture");
    Document doc = Picture(0);
    LoadSet(doc, temp.path());
    EXPECT_FALSE(doc.KeptCopiesUnread);
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"other_1[1].tmp"});
}

TEST_F(PictureSetTest, LoadSetMakesThePicturesCopiesTheWorkingSet) {
    // Working set and copies overlap in part: 0 and 2 exist in both and take the kept contents, 3
    // is newly created, and 1, 4, 5 and 6 have no copy and must go. The copies themselves stay.
    WriteWorkingSet({0, 1, 2, 4, 5, 6});
    WriteBytes(temp.file("wall_5120[0].tmp"), "kept 0");
    WriteBytes(temp.file("wall_5120[2].tmp"), "kept 2");
    WriteBytes(temp.file("wall_5120[3].tmp"), "kept 3");
    Document doc = Picture(0);
    LoadSet(doc, temp.path());
    EXPECT_FALSE(doc.KeptCopiesUnread);
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"0.tmp", "2.tmp", "3.tmp", "wall_5120[0].tmp",
                                                         "wall_5120[2].tmp", "wall_5120[3].tmp"}));
    EXPECT_EQ(*ReadBytes(temp.file("0.tmp")), "kept 0");
    EXPECT_EQ(*ReadBytes(temp.file("2.tmp")), "kept 2");
    EXPECT_EQ(*ReadBytes(temp.file("3.tmp")), "kept 3");
}

TEST_F(PictureSetTest, ACopyThatFailsInLoadSetLeavesNoFileOfThePreviousPicture) {
    WriteWorkingSet({1, 2, 3});
    for (int i : {1, 2, 3}) WriteBytes(temp.file("wall_5120[" + std::to_string(i) + "].tmp"), "kept");
    ASSERT_EQ(::chmod(temp.file("wall_5120[2].tmp").c_str(), 0), 0);  // cannot be read
    // LoadSet runs without root rights here and has to delete and create files in this folder, so
    // it is opened to all users.
    ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
    bool threw = false;
    Document doc = Picture(0);
    if (!RunUnprivileged([&] {
            try {
                LoadSet(doc, temp.path());
            } catch (const FileError&) {
                threw = true;
            }
        }))
        GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_TRUE(threw);
    EXPECT_EQ(ErrorTrail::instance().lines(), std::vector<std::string>{"LoadSet"});
    EXPECT_FALSE(Exists(temp.file("2.tmp")));  // not the previous picture's setting 2
    EXPECT_EQ(*ReadBytes(temp.file("1.tmp")), "kept");
    EXPECT_EQ(*ReadBytes(temp.file("3.tmp")), "kept");
    // This mark makes a later SaveSet ask a second time before it overwrites the copies.
    EXPECT_TRUE(doc.KeptCopiesUnread);
}

TEST_F(PictureSetTest, KeptCopiesThatCouldNotBeLoadedAreReplacedOnlyAfterASecondYes) {
    const char* const kReplaceQuestion =
        "この画像の保存済みの設定は, 画像を開いたときに読み込めませんでした.\n"
        "保存済みの設定を現在の設定で置き換えますか？";
    struct Row {
        std::vector<bool> answers;
        size_t questions;
        bool replaced;
    } rows[] = {{{true, false}, 2, false}, {{true, true}, 2, true}, {{false}, 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.questions * 10 + r.replaced);
        ScratchFolder folder;
        for (int i : {1, 2}) {
            WriteBytes(folder.file(std::to_string(i) + ".tmp"), "nearly empty");
            WriteBytes(folder.file("wall_5120[" + std::to_string(i) + "].tmp"), "intact");
        }
        Document doc = Picture(1);
        doc.KeptCopiesUnread = true;
        // Answers by position, where ScriptedPrompter has a single answer. The question is stored
        // first, so size() - 1 is the index of the one just asked. Past the end of the script the
        // reply is no, so an unexpected question cannot cause a copy.
        class Answers : public ScriptedPrompter {
        public:
            std::vector<bool> script;
            bool AskYesNo(const std::string& text) override {
                questions.push_back(text);
                return questions.size() <= script.size() && script[questions.size() - 1];
            }
        } asked;
        asked.script = r.answers;
        SaveSet(doc, folder.path(), asked);
        ASSERT_EQ(asked.questions.size(), r.questions);
        if (r.questions == 2) {
            EXPECT_EQ(asked.questions[1], kReplaceQuestion);
        }
        EXPECT_EQ(*ReadBytes(folder.file("wall_5120[1].tmp")), r.replaced ? "nearly empty" : "intact");
        EXPECT_EQ(doc.KeptCopiesUnread, !r.replaced);
    }
    // Without kept copies there is nothing to lose: one question, as always.
    ScratchFolder folder;
    WriteBytes(folder.file("1.tmp"), "work");
    Document doc = Picture(1);
    // The mark alone does not bring the second question; a kept copy has to exist as well.
    doc.KeptCopiesUnread = true;
    ScriptedPrompter asked;
    SaveSet(doc, folder.path(), asked);
    EXPECT_EQ(asked.questions.size(), 1u);
    EXPECT_TRUE(Exists(folder.file("wall_5120[1].tmp")));
}

}  // namespace
}  // namespace vmd
