// Every completed edit reaches the window under its name, for undo; the operation in
// progress can be cancelled without leaving a trace.
#include <gtest/gtest.h>

#include "document/edit_names.h"
#include "editing/pointer_modes.h"
#include "editing/pointer_test_host.h"

namespace vmd {
namespace {

using pointer_test::Scene;

// One row of the table: name labels the trace, clicks are sent in order, and expected is the edit
// name the host must record.
struct NamedEdit {
    const char* name;
    uint8_t mode;
    bool polygon;
    std::vector<TPoint> clicks;
    const char* expected;
};

TEST(EditDone, EachCompletedEditIsNamedAfterItsMode) {
    const NamedEdit cases[] = {
        {"reference", 1, false, {{100, 100}, {300, 100}, {300, 200}, {100, 200}}, "基準矩形設定"},
        {"distance", 10, false, {{150, 150}, {250, 160}}, "距離計測"},
        {"rectangle area", 15, false, {{150, 150}, {250, 190}}, "面積加算"},
        {"polygon area", 16, true, {{150, 150}, {250, 150}, {250, 190}, {150, 150}}, "面積減算"},
        {"measurement base", 8, false, {{120, 120}, {280, 180}}, "計測基準設定"},
    };
    for (const NamedEdit& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Mode 1 sets the reference itself; the other modes measure against one and need it
        // beforehand.
        if (c.mode != 1) s.axisReference();
        s.host.polygon = c.polygon;
        s.enter(c.mode);
        for (TPoint p : c.clicks) s.click(p);
        // Comparing the whole vector also proves that the clicks before the last reported no edit.
        // The polygon row ends by clicking its first corner again, which closes the outline.
        EXPECT_EQ(s.host.edits, std::vector<std::string>{c.expected});
    }
}

TEST(EditDone, ACommandNamesItsEditAndAClickThatEditsNothingIsNoEdit) {
    Scene s;
    s.axisReference();
    EditDone(s.doc, s.host, kEditReset);
    EXPECT_EQ(s.host.edits, std::vector<std::string>{"最初から"});
    s.enter(10);
    s.click({150, 150});  // the first end only
    // Takes the first end back. Neither click completes a distance, so the list still holds just
    // the reset.
    s.rightClick({150, 150});
    EXPECT_EQ(s.host.edits.size(), 1u);
}

// Four corners of a polygon placed, then the operation cancelled: no corner, no band, no
// link left; the next click starts a new outline.
TEST(CancelOperation, LeavesNoTraceOfThePolygonBeingDrawn) {
    Scene s;
    s.axisReference();
    s.host.polygon = true;
    s.enter(15);
    // The fourth corner is not the first one again, so the outline stays open at step 4 and no
    // area has been added yet.
    for (TPoint p : {TPoint{150, 150}, TPoint{250, 150}, TPoint{260, 190}, TPoint{160, 195}}) s.click(p);
    ASSERT_EQ(s.doc.OperationStep, 4);
    ASSERT_TRUE(s.input.OperationInProgress());

    s.input.CancelOperation();
    EXPECT_FALSE(s.input.OperationInProgress());
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.doc.TraceMode, 0);
    // The mode survives the cancel, which is why the next click can start an outline without
    // entering the mode again.
    EXPECT_EQ(s.doc.ModeCode, 15);
    EXPECT_EQ(s.doc.Plane.SpaceCount, 0);

    s.click({120, 120});
    EXPECT_EQ(s.doc.OperationStep, 1);
    // InputPoints is filled from index 1, so the first click lands there.
    EXPECT_EQ(s.doc.InputPoints[1], (TDPoint{120, 120}));
}

TEST(CancelOperation, DropsTheLinkPreparedForTheNextDistanceOfAChain) {
    Scene s;
    s.axisReference();
    s.host.continuous = true;
    s.enter(10);
    s.click({150, 150});
    s.click({250, 160});
    ASSERT_EQ(s.doc.Plane.DistanceCount, 1);
    // Three entries for one distance: the placeholder 0, the distance 1, and the link for the next
    // at 2. DistanceCount leaves the link out.
    ASSERT_EQ(s.doc.Plane.DistanceList.size(), 3u) << "a link is prepared";

    s.input.CancelOperation();
    // Cancelling removes entry 2 and clears the Next that pointed to it; the finished distance
    // stays.
    EXPECT_EQ(s.doc.Plane.DistanceList.size(), 2u);
    EXPECT_EQ(s.doc.Plane.DistanceList[1].Next, 0);
    EXPECT_EQ(s.doc.OperationStep, 0);
    // Index 2 is used again by this distance, so a Prev left over from the dropped link would show
    // up here.
    s.click({200, 180});
    s.click({220, 190});
    EXPECT_EQ(s.doc.Plane.DistanceCount, 2);
    EXPECT_EQ(s.doc.Plane.DistanceList[2].Prev, 0) << "a new chain, not the old one";
}

// Unlike the polygon, cancelling the cross line leaves its mode and returns to mode 0.
TEST(CancelOperation, TheCrossLineEndsAndWithNothingInProgressNothingHappens) {
    Scene s;
    s.axisReference();
    s.enter(23);
    s.input.StartTrace(3, {10, 10}, s.doc.base().VanishPoint2, {}, 255);
    ASSERT_TRUE(s.input.OperationInProgress());
    s.input.CancelOperation();
    EXPECT_EQ(s.doc.ModeCode, 0);
    EXPECT_EQ(s.doc.TraceMode, 0);

    s.enter(10);
    // Counted after entering the mode, so that commands and repaints caused by the entry do not
    // hide one caused by the cancel.
    const size_t commands = s.host.commands.size();
    const int repaints = s.host.repaints;
    s.input.CancelOperation();
    EXPECT_EQ(s.host.commands.size(), commands);
    EXPECT_EQ(s.host.repaints, repaints);
}

}  // namespace
}  // namespace vmd
