#include "document/edit_history.h"

#include <gtest/gtest.h>

#include <functional>

namespace vmd {
namespace {

std::vector<TDPoint> Square(double x, double y) { return {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}, {x, y}}; }

// A picture with a reference, some distances and areas, and a history that starts there.
Document Measured(int distances, int areas) {
    Document doc;
    doc.Init();
    doc.ImageFileName = "/pictures/wall.jpg";
    doc.ImageCheckSum = 4711;
    const TDPoint corners[5] = {{}, {20, 20}, {150, 26}, {155, 120}, {16, 128}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    for (int i = 0; i < distances; ++i) doc.AddDistance({30.0 + i, 30}, {90, 35.0 + i}, false);
    for (int i = 0; i < areas; ++i) doc.AddSpace(Square(40 + i, 40), i % 2 == 0, "");
    doc.Changed = 0;
    return doc;
}

struct EditCase {
    const char* name;
    std::function<void(Document&)> edit;
};

const EditCase kEdits[] = {
    {"add a distance", [](Document& d) { d.AddDistance({10, 10}, {60, 70}, false); }},
    {"add a chained distance", [](Document& d) { d.AddDistance({10, 10}, {60, 70}, true); }},
    {"delete a distance", [](Document& d) { d.RemoveDistance(2); }},
    {"add an area", [](Document& d) { d.AddSpace(Square(5, 5), false, "壁"); }},
    {"delete an area", [](Document& d) { d.RemoveSpace(1); }},
    {"slant", [](Document& d) { d.Plane.SpaceList[2].SlantV = 30; }},
    {"type W", [](Document& d) { d.WidthText = "900"; }},
    {"delete all", [](Document& d) { d.Plane.DistanceList.assign(1, TDistance{}), d.Plane.DistanceCount = 0; }},
    {"reset", [](Document& d) { d.Reset(); }},
};

TEST(EditHistory, UndoGivesTheContentBeforeAndRedoTheContentAfter) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        Document doc = Measured(3, 3);
        EditHistory history;
        history.Reset(doc);
        const DocumentContent before = doc.content();
        c.edit(doc);
        ASSERT_TRUE(history.Record(c.name, doc));
        doc.DropPendingLink();
        const DocumentContent after = doc.content();

        EXPECT_EQ(history.UndoName(), c.name);
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_TRUE(doc.content() == before);
        EXPECT_EQ(doc.Changed, 1);
        EXPECT_EQ(history.RedoName(), c.name);
        EXPECT_FALSE(history.CanUndo());

        ASSERT_TRUE(history.Redo(doc));
        EXPECT_TRUE(doc.content() == after);
        EXPECT_FALSE(history.CanRedo());
    }
}

TEST(EditHistory, ANewEditDropsTheStepsUndone) {
    Document doc = Measured(1, 0);
    EditHistory history;
    history.Reset(doc);
    doc.AddDistance({1, 1}, {50, 50}, false);
    history.Record("one", doc);
    doc.AddDistance({2, 2}, {60, 60}, false);
    history.Record("two", doc);
    history.Undo(doc);
    ASSERT_TRUE(history.CanRedo());
    doc.AddSpace(Square(10, 10), true, "");
    history.Record("three", doc);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.UndoName(), "three");
    history.Undo(doc);
    EXPECT_EQ(doc.Plane.DistanceCount, 2);
    EXPECT_EQ(doc.Plane.SpaceCount, 0);
}

TEST(EditHistory, AnEditThatChangedNothingMakesNoStep) {
    Document doc = Measured(2, 1);
    EditHistory history;
    history.Reset(doc);
    EXPECT_FALSE(history.Record("slant cancelled", doc));
    doc.EffectSettings.Noise = 3;  // the picture processed: no measurement changed
    EXPECT_FALSE(history.Record("nothing", doc));
    // A link prepared for a distance not yet drawn is no measurement.
    doc.AddDistance({1, 1}, {50, 50}, true);
    history.Record("chain", doc);
    doc.DropPendingLink();
    EXPECT_FALSE(history.Record("nothing", doc));
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST(EditHistory, KeepsTheLastFiveHundredSteps) {
    Document doc = Measured(0, 0);
    EditHistory history;
    history.Reset(doc);
    for (int i = 1; i <= 501; ++i) {
        doc.AddDistance({1.0 * i, 1}, {50, 50}, false);
        history.Record("distance", doc);
    }
    EXPECT_EQ(history.UndoCount(), EditHistory::kMaxSteps);
    while (history.Undo(doc)) {
    }
    EXPECT_EQ(doc.Plane.DistanceCount, 1);  // the first step is gone
}

TEST(EditHistory, UndoKeepsThePictureAndChoosesTheItemsChosenBeforeTheStep) {
    Document doc = Measured(2, 2);
    EditHistory history;
    history.Reset(doc);
    doc.AddSpace(Square(9, 9), true, "");  // selects area 3
    history.Record("area", doc);
    doc.EffectSettings.Sharp = 40;  // processed after the edit
    history.Undo(doc);
    EXPECT_EQ(doc.SelSpaceNo, 2) << "area 3 is gone: the one chosen before";
    EXPECT_EQ(doc.SelDistanceNo, 2);
    EXPECT_EQ(doc.EffectSettings.Sharp, 40);
    EXPECT_EQ(doc.ImageFileName, "/pictures/wall.jpg");
    EXPECT_EQ(doc.ImageCheckSum, 4711);
    history.Redo(doc);
    EXPECT_EQ(doc.SelSpaceNo, 3) << "the area the edit made";
}

// After a step taken back or done again the result line shows an item, as after the
// edit itself: which one, for the kinds of edit.
TEST(EditHistory, UndoAndRedoChooseTheItemTheEditWasMadeOn) {
    struct Case {
        const char* name;
        std::function<void(Document&)> edit;
        ChosenItems afterUndo, afterRedo;
    } cases[] = {
        // Distance 1 chosen and moved: it stays chosen both ways.
        {"adjust", [](Document& d) { d.SelDistanceNo = 1, d.Plane.DistanceList[1].P2 = {95, 60}; }, {1, 2}, {1, 2}},
        // A new distance: taken back, the one chosen before it.
        {"add", [](Document& d) { d.AddDistance({5, 5}, {70, 70}, false); }, {3, 2}, {4, 2}},
        // A deleted distance comes back chosen as before the deletion.
        {"delete", [](Document& d) { d.RemoveDistance(2), d.SelDistanceNo = 0; }, {3, 2}, {0, 2}},
        // An area renamed while a distance stays chosen.
        {"rename", [](Document& d) { d.SelSpaceNo = 1, d.Plane.SpaceList[1].Name = "窓"; }, {3, 1}, {3, 1}},
        // Nothing of another group: group 1 holds no item.
        {"group", [](Document& d) { d.CurrentGroup = 1, d.SelDistanceNo = 0, d.SelSpaceNo = 0; }, {3, 2}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = Measured(3, 2);  // distance 3 and area 2 chosen
        EditHistory history;
        history.Reset(doc);
        c.edit(doc);
        ASSERT_TRUE(history.Record(c.name, doc));
        doc.SelDistanceNo = doc.SelSpaceNo = 0;  // whatever was picked since
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_EQ((ChosenItems{doc.SelDistanceNo, doc.SelSpaceNo}), c.afterUndo)
            << doc.SelDistanceNo << ", " << doc.SelSpaceNo;
        doc.SelDistanceNo = doc.SelSpaceNo = 0;
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ((ChosenItems{doc.SelDistanceNo, doc.SelSpaceNo}), c.afterRedo)
            << doc.SelDistanceNo << ", " << doc.SelSpaceNo;
    }
}

TEST(EditHistory, AnItemOfAnotherGroupIsNeverChosen) {
    Document doc = Measured(2, 1);  // distance 2 and the area chosen, group 0
    EditHistory history;
    history.Reset(doc);
    doc.CurrentGroup = 1;  // the selection left as it was
    history.Record("group", doc);
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(doc.SelDistanceNo, 2);
    EXPECT_EQ(doc.SelSpaceNo, 1);
    ASSERT_TRUE(history.Redo(doc));
    EXPECT_EQ(doc.CurrentGroup, 1);
    EXPECT_EQ(doc.SelDistanceNo, 0);
    EXPECT_EQ(doc.SelSpaceNo, 0);
}

TEST(EditHistory, AnEditOfTheParkedPlaneIsUndoneWithItsPlaneInFront) {
    Document doc;
    doc.Init();
    doc.CurrentSetting = 4;
    const TDPoint six[7] = {{}, {100, 20}, {100, 130}, {30, 40}, {30, 120}, {170, 40}, {170, 125}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
    doc.SwapBDS();  // plane 2 in front
    EditHistory history;
    history.Reset(doc);
    const TPlane plane2Before = doc.Plane;
    doc.AddDistance({120, 60}, {150, 90}, false);
    history.Record("distance", doc);
    doc.SwapBDS();  // the user goes on with plane 1
    ASSERT_EQ(doc.CurrentPlane, 1);
    const TPlane plane1 = doc.Plane;
    EXPECT_FALSE(history.Record("only the other plane shown", doc));

    history.Undo(doc);
    EXPECT_EQ(doc.CurrentPlane, 2);
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_TRUE(doc.Plane.DistanceList == plane2Before.DistanceList);
    EXPECT_TRUE(doc.OtherPlane.Base == plane1.Base);
    history.Redo(doc);
    EXPECT_EQ(doc.CurrentPlane, 2);
    EXPECT_EQ(doc.Plane.DistanceCount, 1);
}

// 500 steps each adding one distance to a document of 1000 distances and 200 areas hold
// far less than 500 copies of it: the lists share what did not change.
TEST(EditHistory, StepsShareWhatTheirEditsLeftAlone) {
    Document doc = Measured(1000, 200);
    EditHistory history;
    history.Reset(doc);
    const size_t one = history.MemoryBytes();
    for (int i = 0; i < 500; ++i) {
        doc.AddDistance({1.0 * i, 3}, {70, 80}, false);
        history.Record("distance", doc);
    }
    EXPECT_LT(history.MemoryBytes(), 500 * one / 10);
    EXPECT_GT(history.MemoryBytes(), one);
}

}  // namespace
}  // namespace vmd
