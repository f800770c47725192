// The session without a window: a picture's kept copies come back when it is opened
// again, settings switch through the working set (damaged files and a folder that
// cannot be written included), and the two-plane setting keeps plane 1 in 4.tmp and
// plane 2 in 5.tmp and comes back with plane 1 current.
#include "document/work_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "document/file_test_support.h"
#include "document/setting_file.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

using testing_files::Exists;
using testing_files::ReadBytes;
using testing_files::ScratchFolder;
using testing_files::ScriptedPrompter;
using testing_files::WriteBytes;

constexpr const char* kSaveFailed = "設定情報を作業ファイルに保存できませんでした.";

// A door-like quadrilateral; `shift` moves it to the right.
bool SetRectangle(Document& doc, double shift = 0) {
    // Entry 0 is unused, as the points count from 1. The shift goes into the x values alone: with
    // 40, corner 1 moves from 585 to 625.
    const TDPoint corners[5] = {{}, {585 + shift, 477}, {869 + shift, 501}, {869 + shift, 993}, {581 + shift, 1025}};
    return doc.SetReferenceRectangle(corners);
}

// Two walls meeting along the edge x = 700.
constexpr TDPoint kSix[7] = {{}, {700, 400}, {700, 1000}, {400, 450}, {400, 950}, {1000, 450}, {1000, 950}};

// The session works in a Temp folder inside the scratch folder rather than in the scratch folder
// itself, so that BlockTemp can move it aside. The picture paths need not exist, since the session
// uses them as names.
class WorkSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorTrail::instance().clearForTest();
        std::filesystem::create_directory(tempPath());
        session.setTempFolder(tempPath());
    }
    void TearDown() override { ErrorTrail::instance().clearForTest(); }

    std::string tempPath() const { return data.file("Temp"); }
    std::string tempFile(const std::string& name) const { return tempPath() + "/" + name; }
    Document& doc() { return session.document(); }

    // Nothing can be written any more: the Temp folder turns into a file.
    void BlockTemp() {
        // Moving the folder aside keeps its files for UnblockTemp. With a plain file at its path,
        // opening anything below it fails for root too, which taking away write permission would
        // not ensure.
        std::filesystem::rename(tempPath(), data.file("Temp.away"));
        WriteBytes(tempPath(), "in the way");
    }
    void UnblockTemp() {
        // The file has to go first, because a folder cannot be renamed onto a regular file.
        std::filesystem::remove(tempPath());
        std::filesystem::rename(data.file("Temp.away"), tempPath());
    }

    // Setting 1 of the open picture: a rectangle, W and H, one distance.
    void MeasureSettingOne() {
        ASSERT_TRUE(SetRectangle(doc()));
        doc().WidthText = "900";
        doc().HeightText = "1800";
        doc().AddDistance({1232, 531}, {1456, 549}, false);
        // SaveSet asks only about a changed document, so LeavePicture needs this mark to offer the
        // copies.
        doc().MarkChanged();
    }

    // Setting 4 entered, both planes from the six points: plane 1 with one distance
    // and W 2500, plane 2 with two distances and W 1200. Plane `shown` ends current.
    void MeasureTwoPlanes(int32_t shown) {
        // The switch comes first because it reads setting 4 anew and would replace planes measured
        // before it.
        ASSERT_TRUE(session.SwitchSetting(4, prompter));
        ASSERT_TRUE(doc().SetTwoPlaneReference(kSix));
        ASSERT_EQ(doc().CurrentPlane, 1);
        doc().WidthText = "2500";
        doc().AddDistance({450, 700}, {650, 700}, false);
        // Brings plane 2 to the front. The W box goes with its plane, so 2500 stays with plane 1
        // and 1200 is set for plane 2. Distances left of x = 700 lie on plane 1, those to the
        // right on plane 2.
        doc().SwapBDS();
        doc().WidthText = "1200";
        doc().AddDistance({750, 600}, {950, 600}, false);
        doc().AddDistance({750, 800}, {950, 800}, false);
        if (shown == 1) doc().SwapBDS();
        doc().MarkChanged();
    }

    ScratchFolder data;
    ScriptedPrompter prompter;
    WorkSession session;
};

TEST_F(WorkSessionTest, APictureKeptWithYesComesBackWithEverySettingAndANewPictureStartsEmpty) {
    session.OpenPicture("/photos/a.jpg", 11);
    MeasureSettingOne();
    // Leaving setting 1 writes it to 1.tmp, which is where the copy a_11[1].tmp later gets it
    // from.
    ASSERT_TRUE(session.SwitchSetting(3, prompter));
    ASSERT_TRUE(SetRectangle(doc(), 40));
    doc().WidthText = "1200";
    doc().MarkChanged();

    prompter.answer = true;
    session.LeavePicture(prompter);
    // One question covers the whole picture, however many settings were measured.
    EXPECT_EQ(prompter.questions.size(), 1u);
    EXPECT_TRUE(Exists(tempFile("a_11[1].tmp")));
    EXPECT_TRUE(Exists(tempFile("a_11[3].tmp")));

    session.OpenPicture("/photos/b.jpg", 12);
    EXPECT_EQ(doc().ImageFileName, "/photos/b.jpg");
    EXPECT_EQ(doc().CurrentSetting, 1);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(doc().WidthText, "1000");
    EXPECT_FALSE(Exists(tempFile("3.tmp"))) << "nothing of picture a in the working set of b";
    session.LeavePicture(prompter);
    EXPECT_EQ(prompter.questions.size(), 1u) << "b was not changed: nothing to ask";

    session.OpenPicture("/photos/a.jpg", 11);
    EXPECT_EQ(doc().base().BaseState, 1);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Plane.DistanceList[1].P1, (TDPoint{1232, 531}));
    EXPECT_EQ(doc().WidthText, "900");
    EXPECT_EQ(doc().HeightText, "1800");
    EXPECT_EQ(doc().Changed, 0);
    ASSERT_TRUE(session.SwitchSetting(3, prompter));
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().base().BasePoint[1].x, 585 + 40 + 0.0);
    EXPECT_EQ(doc().WidthText, "1200");
    EXPECT_TRUE(prompter.warnings.empty());
}

TEST_F(WorkSessionTest, AWorkingSetThatCannotBeWrittenIsNotOfferedForKeeping) {
    session.OpenPicture("/photos/a.jpg", 11);
    MeasureSettingOne();
    BlockTemp();
    // SaveWorkingSet returns false, so LeavePicture stops before SaveSet; otherwise older working
    // files could be kept as the latest state. Setting 1 is a single save, hence one warning.
    session.LeavePicture(prompter);
    EXPECT_EQ(prompter.warnings, std::vector<std::string>{kSaveFailed});
    EXPECT_TRUE(prompter.questions.empty());
}

TEST_F(WorkSessionTest, OneToFourToTwoThroughADamagedPlaneAndAFailingSave) {
    session.OpenPicture("/photos/a.jpg", 11);
    MeasureSettingOne();
    MeasureTwoPlanes(1);
    ASSERT_TRUE(session.SwitchSetting(1, prompter));
    EXPECT_EQ(doc().WidthText, "900");
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    // The length 5 is passed because the text contains zero bytes, and a plain C string would end
    // at the first of them.
    WriteBytes(tempFile("5.tmp"), std::string("\x03\x00\x00\x00\x01", 5));  // version 3, then the file ends

    // Plane 2 is damaged: plane 1 is read all the same and current, plane 2 stays empty.
    EXPECT_THROW(session.SwitchSetting(4, prompter), FileError);
    EXPECT_EQ(ErrorTrail::instance().lines().front(), "LoadTemp");
    // The exception is not a refusal: the new setting is already in force when its files are read,
    // unlike after the false result further down.
    EXPECT_EQ(doc().CurrentSetting, 4);
    EXPECT_EQ(doc().CurrentPlane, 1);
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().WidthText, "2500");
    EXPECT_EQ(doc().OtherPlane.Base.BaseState, 0);
    EXPECT_EQ(doc().OtherPlane.DistanceCount, 0);

    // Neither plane can be written: the switch is refused and plane 1 stays in front.
    BlockTemp();
    EXPECT_FALSE(session.SwitchSetting(2, prompter));
    // Two warnings show that plane 2 is tried even after plane 1 failed: SaveWorkingSet calls
    // SaveTemp before it looks at the earlier result.
    EXPECT_EQ(prompter.warnings, (std::vector<std::string>{kSaveFailed, kSaveFailed}));
    EXPECT_EQ(doc().CurrentSetting, 4);
    EXPECT_EQ(doc().CurrentPlane, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().WidthText, "2500");

    UnblockTemp();
    ASSERT_TRUE(session.SwitchSetting(2, prompter));
    EXPECT_EQ(doc().CurrentSetting, 2);
    EXPECT_EQ(doc().CurrentPlane, 0);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().WidthText, "1000");
    EXPECT_EQ(doc().Cross.OtherBaseState, 1) << "setting 1's rectangle is the neighbour";
    // The empty plane 2 was written over the damaged file on the way out.
    ASSERT_TRUE(session.SwitchSetting(4, prompter));
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().OtherPlane.DistanceCount, 0);
}

TEST_F(WorkSessionTest, TwoPlanesAreSavedOneToFourAndTwoToFiveAndComeBackPlaneOneCurrent) {
    for (const int32_t shown : {1, 2}) {
        SCOPED_TRACE("plane shown " + std::to_string(shown));
        // Nothing was kept for this picture, so opening it in the second round empties the working
        // set and the first round's planes are gone.
        session.OpenPicture("/photos/a.jpg", 11);
        MeasureTwoPlanes(shown);
        // Copied out, because the switches below read the document anew.
        const TDPoint sixBefore[7] = {{},           doc().SixPoints[1], doc().SixPoints[2], doc().SixPoints[3],
                                      doc().SixPoints[4], doc().SixPoints[5], doc().SixPoints[6]};
        const int32_t distancesShown = doc().Plane.DistanceCount;

        ASSERT_TRUE(session.SaveWorkingSet(prompter));
        // With plane 2 shown, SaveWorkingSet swaps, saves plane 1, swaps back and saves plane 2.
        // With plane 1 shown it saves, swaps, saves and needs one more swap to return.
        EXPECT_EQ(doc().CurrentPlane, shown) << "saving changes nothing the user sees";
        EXPECT_EQ(doc().Plane.DistanceCount, distancesShown);
        EXPECT_EQ(doc().WidthText, shown == 1 ? "2500" : "1200");
        // The files are decoded without the session, so planes written under each other's number
        // and read back the same wrong way would still be noticed.
        const auto one = DecodeSettingFile(*ReadBytes(tempFile("4.tmp")), "4.tmp");
        const auto two = DecodeSettingFile(*ReadBytes(tempFile("5.tmp")), "5.tmp");
        ASSERT_TRUE(one && two);
        EXPECT_EQ(one->Plane.DistanceCount, 1);
        EXPECT_EQ(one->Plane.ReferenceW, 2500);
        EXPECT_EQ(two->Plane.DistanceCount, 2);
        EXPECT_EQ(two->Plane.ReferenceW, 1200);

        ASSERT_TRUE(session.SwitchSetting(1, prompter));
        EXPECT_EQ(doc().CurrentPlane, 0);
        ASSERT_TRUE(session.SwitchSetting(4, prompter));
        EXPECT_EQ(doc().CurrentPlane, 1);
        // The counts 1 and 2 are the same in both rounds: whichever plane was shown at the save,
        // plane 1 comes back in front.
        EXPECT_EQ(doc().Plane.DistanceCount, 1);
        EXPECT_EQ(doc().OtherPlane.DistanceCount, 2);
        EXPECT_EQ(doc().WidthText, "2500");
        EXPECT_EQ(doc().base().BaseState, 1);
        EXPECT_EQ(doc().OtherPlane.Base.BaseState, 1);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(doc().SixPoints[i], sixBefore[i]) << i;
        EXPECT_EQ(doc().Cross.OtherBaseState, 1);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc().Cross.OtherBasePoint[i], doc().OtherPlane.Base.BasePoint[i]) << i;
        EXPECT_TRUE(prompter.warnings.empty());
    }
}

TEST_F(WorkSessionTest, TheGroupIsKeptThroughSettingSwitchesAndMarksNothingChanged) {
    session.OpenPicture("/photos/a.jpg", 11);
    session.SwitchGroup(3);
    EXPECT_EQ(doc().Changed, 0);
    ASSERT_TRUE(session.SwitchSetting(2, prompter));
    EXPECT_EQ(doc().CurrentGroup, 3);
    // 6 and 5 are the first values past groups 0 to 5 and settings 1 to 4. The range is checked
    // before anything is saved or switched, so setting 2 stays current.
    EXPECT_THROW(session.SwitchGroup(6), RangeError);
    EXPECT_THROW(session.SwitchSetting(5, prompter), RangeError);
    EXPECT_EQ(doc().CurrentSetting, 2);
    session.ClosePicture();
    EXPECT_EQ(doc().CurrentGroup, 0);
    EXPECT_EQ(doc().ImageFileName, "");
    EXPECT_EQ(doc().ImageCheckSum, 0);
}

// The history belongs to the picture and setting shown: an undo never brings back the
// measurements of another one.
TEST_F(WorkSessionTest, TheHistoryStartsEmptyWithEveryPictureAndSetting) {
    // The third entry switches to the setting already shown. That reads it again, so it has to
    // clear the history like a switch to another one.
    const std::function<void()> shows[] = {
        [&] { session.OpenPicture("/photos/b.jpg", 12); },
        [&] { ASSERT_TRUE(session.SwitchSetting(2, prompter)); },
        [&] { ASSERT_TRUE(session.SwitchSetting(1, prompter)); },
        [&] { session.ClosePicture(); },
    };
    for (const auto& show : shows) {
        session.OpenPicture("/photos/a.jpg", 11);
        MeasureSettingOne();
        // A step must have been recorded first, or CanUndo would be false simply because there was
        // nothing to undo.
        ASSERT_TRUE(session.history().Record("distance", doc()));
        show();
        EXPECT_FALSE(session.history().CanUndo());
        const DocumentContent shown = doc().content();
        // Undo on an empty history returns false and must leave the document alone, which the
        // content taken before it shows.
        EXPECT_FALSE(session.history().Undo(doc()));
        EXPECT_TRUE(doc().content() == shown);
    }
}

}  // namespace
}  // namespace vmd
