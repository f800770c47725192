/*
 * Exercises the document's edits without a window, mostly starting from one accepted reference
 * rectangle. The tests drive the public methods and then read the plane, lists and links directly,
 * so they pin down the 1-based layout as well as the results. Besides the normal path they cover
 * refused corners, indices out of range, leaving continuous input, and plane swaps in setting 4.
 * The last one separates the content, which a snapshot restores, from the operation in progress,
 * which it leaves alone.
 */
#include "document/document.h"

#include <gtest/gtest.h>

#include "document/cp932.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"

using namespace vmd;

namespace {

// Element 0 is a filler, as the corners are numbered 1 to 4: top left, top right, bottom right,
// bottom left.
const TDPoint kRect[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};

// Init runs first because it would clear the rectangle again. The result has BaseState 1, empty
// lists and Changed set, so tests that look at Changed put it back to 0.
Document WithReference() {
    Document doc;
    doc.Init();
    EXPECT_TRUE(doc.SetReferenceRectangle(kRect));
    return doc;
}

}  // namespace

TEST(Init, EmptiesTheDocument) {
    Document doc = WithReference();
    doc.CurrentSetting = 3;
    doc.CurrentGroup = 4;
    doc.AddDistance({1, 1}, {2, 2}, false);
    doc.EffectSettings.Noise = 7;
    doc.SelDistanceNo = 1;
    doc.ModeCode = 10;
    doc.OperationStep = 1;
    doc.Init();
    EXPECT_EQ(doc.base().BaseState, 0);
    EXPECT_EQ(doc.CurrentSetting, 1);
    EXPECT_EQ(doc.CurrentGroup, 0);
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_EQ(doc.Plane.SpaceCount, 0);
    EXPECT_EQ(doc.Changed, 0);
    EXPECT_EQ(doc.ModeCode, 0);
    EXPECT_EQ(doc.OperationStep, 0);
    EXPECT_EQ(doc.EffectSettings, TEffectSettings{});
    EXPECT_EQ(doc.SelDistanceNo, 1);  // left alone
}

TEST(SetReferenceRectangle, OrdersAndDiscardsWhatDependedOnTheOldOne) {
    Document doc = WithReference();
    doc.AddDistance({110, 110}, {150, 150}, false);
    doc.AddSpace({{110, 110}, {120, 110}, {120, 120}, {110, 110}}, true, "");
    doc.base().BaseLineWSet = 1;
    doc.Cross.CrossLineSet = 1;
    doc.Changed = 0;
    // The same four corners as kRect, starting from the bottom right and running the other way
    // round. The expected corners 1 and 3 show that the input order does not matter.
    const TDPoint shuffled[5] = {{}, {300, 200}, {300, 100}, {100, 100}, {100, 200}};
    ASSERT_TRUE(doc.SetReferenceRectangle(shuffled));
    EXPECT_EQ(doc.base().BasePoint[1], (TDPoint{100, 100}));
    EXPECT_EQ(doc.base().BasePoint[3], (TDPoint{300, 200}));
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_EQ(doc.Plane.SpaceCount, 0);
    EXPECT_EQ(doc.base().BaseLineWSet, 0);
    EXPECT_EQ(doc.Cross.CrossLineSet, 0);
    EXPECT_EQ(doc.Changed, 1);
    // The measurement base of an unset base is the rectangle itself.
    EXPECT_EQ(doc.base().BaseUnit[1], doc.base().BasePoint[1]);
    EXPECT_EQ(doc.base().BaseUnit[2], doc.base().BasePoint[3]);
}

TEST(SetReferenceRectangle, RefusedQuadrilateralKeepsEverything) {
    Document doc = WithReference();
    doc.AddDistance({110, 110}, {150, 150}, false);
    doc.Changed = 0;
    // The first three corners lie on the line y = 100, so they span no quadrilateral.
    const TDPoint collinear[5] = {{}, {100, 100}, {200, 100}, {300, 100}, {150, 300}};
    EXPECT_FALSE(doc.SetReferenceRectangle(collinear));
    // Still the second corner of kRect; the refused set had 200, 100 there.
    EXPECT_EQ(doc.base().BasePoint[2], (TDPoint{300, 100}));
    EXPECT_EQ(doc.Plane.DistanceCount, 1);
    EXPECT_EQ(doc.Changed, 0);
}

TEST(Distances, ContinuousChainLinksAndPendingLinkIsDropped) {
    Document doc = WithReference();
    doc.AddDistance({110, 110}, {150, 110}, true);
    doc.AddDistance({150, 110}, {150, 150}, true);
    doc.AddDistance({150, 150}, {190, 150}, true);
    const auto& a = doc.Plane.DistanceList;
    EXPECT_EQ(doc.Plane.DistanceCount, 3);
    EXPECT_EQ(a[1].Next, 2);
    EXPECT_EQ(a[2].Prev, 1);
    EXPECT_EQ(a[2].Next, 3);
    EXPECT_EQ(a[3].Prev, 2);
    // The count is 3, yet the list holds 5 elements: the filler, three distances and the prepared
    // one at index 4.
    EXPECT_EQ(a[3].Next, 4);  // prepared for the next distance of the chain
    doc.DropPendingLink();
    EXPECT_EQ(doc.Plane.DistanceList[3].Next, 0);
    EXPECT_EQ(doc.Plane.DistanceList.size(), 4u);
    // A new single distance after leaving continuous input starts a fresh chain.
    doc.AddDistance({10, 10}, {20, 20}, false);
    // Index 4 was the prepared element with Prev 3. Had it not been dropped, AddDistance would
    // have taken over that link.
    EXPECT_EQ(doc.Plane.DistanceList[4].Prev, 0);
    EXPECT_EQ(doc.SelDistanceNo, 4);
}

TEST(Distances, RemovingTheMiddleOfAChainCutsTheLinks) {
    Document doc = WithReference();
    doc.AddDistance({110, 110}, {150, 110}, true);
    doc.AddDistance({150, 110}, {150, 150}, true);
    doc.AddDistance({150, 150}, {190, 150}, true);
    doc.RemoveDistance(2);
    const auto& a = doc.Plane.DistanceList;
    ASSERT_EQ(doc.Plane.DistanceCount, 2);
    ASSERT_EQ(a.size(), 3u);
    // Both neighbours of the removed distance lose their link to it. The old third distance is now
    // at index 2, with its points unchanged.
    EXPECT_EQ(a[1].Next, 0);
    EXPECT_EQ(a[2].Prev, 0);
    EXPECT_EQ(a[2].P1, (TDPoint{150, 150}));
    // With two distances left, 0 is the filler, 3 is just past the end and -1 lies below the
    // range. The trail is emptied before each try, so that its last line comes from this call.
    for (int bad : {0, 3, -1}) {
        ErrorTrail::instance().clearForTest();
        EXPECT_THROW(doc.RemoveDistance(bad), RangeError);
        EXPECT_EQ(ErrorTrail::instance().lines().back(), "RemoveDistance");
    }
}

TEST(Spaces, RemovingMovesTheLastIntoTheHole) {
    Document doc = WithReference();
    const std::vector<TDPoint> tri = {{110, 110}, {120, 110}, {120, 120}, {110, 110}};
    doc.AddSpace(tri, true, "一");
    doc.AddSpace(tri, false, "二");
    doc.AddSpace(tri, true, "三");
    doc.RemoveSpace(1);
    ASSERT_EQ(doc.Plane.SpaceCount, 2);
    // The last area now fills index 1 while the second keeps its place, so the order is 3, 2 and
    // not 2, 3.
    EXPECT_EQ(doc.Plane.SpaceList[1].Name, "三");
    EXPECT_EQ(doc.Plane.SpaceList[2].Name, "二");
    // Only the second area was added with add false, so its flag must have stayed with it.
    EXPECT_EQ(doc.Plane.SpaceList[2].Add, 0);
    EXPECT_EQ(doc.Plane.SpaceList[1].CorrectedPoints.size(), 4u);
    EXPECT_THROW(doc.RemoveSpace(3), RangeError);
}

TEST(CutNameTo20Bytes, NeverSplitsATwoByteCharacter) {
    struct Case { std::string in; size_t sjisBytes; } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", 20},   // 25 one-byte characters
        {"外壁１階南面北面東面西面ＡＢ", 20},  // 14 two-byte characters: 10 fit
        {"a外壁１階南面北面東面西面", 19},      // 1 + 2*12: the tenth kanji would split
        {"ｶﾀｶﾅ", 4},
    };
    // The last case takes four bytes in Shift-JIS although its half-width characters need three
    // bytes each in UTF-8, so the limit cannot be counted on the UTF-8 text.
    for (const auto& c : cases) {
        const std::string cut = CutNameTo20Bytes(c.in);
        EXPECT_EQ(Utf8ToCp932(cut).size(), c.sjisBytes) << c.in;
        EXPECT_EQ(c.in.rfind(cut, 0), 0u) << c.in;  // a prefix of the input
    }
}

TEST(SwapBDS, ExchangesPlanesInSettingFourOnly) {
    Document doc = WithReference();
    doc.AddDistance({110, 110}, {150, 110}, false);
    // Copied while CurrentPlane is still 0, the value that makes SwapBDS return at once.
    Document copy = doc;
    copy.SwapBDS();  // setting 1: nothing
    EXPECT_EQ(copy.Plane.DistanceCount, 1);
    EXPECT_EQ(copy.CurrentPlane, 0);

    doc.CurrentSetting = 4;
    doc.CurrentPlane = 1;
    doc.WidthText = "2500";
    doc.OtherPlane.ReferenceW = 1200;
    doc.OtherPlane.ReferenceH = 800.5;
    doc.SwapBDS();
    EXPECT_EQ(doc.CurrentPlane, 2);
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    // The distance went with its plane into the parked place; the front plane is the former parked
    // one, which had none.
    EXPECT_EQ(doc.OtherPlane.DistanceCount, 1);
    EXPECT_EQ(doc.WidthText, "1200");
    EXPECT_EQ(doc.HeightText, "800.5");
    EXPECT_EQ(doc.Cross.OtherBaseState, 1);
    // The neighbour rectangle is that of the plane just left, here kRect.
    EXPECT_EQ(doc.Cross.OtherBasePoint[1], (TDPoint{100, 100}));
    doc.SwapBDS();
    // The text was stored as a number in the first swap and is formatted from it again in the
    // second.
    EXPECT_EQ(doc.WidthText, "2500");
    EXPECT_EQ(doc.Plane.DistanceCount, 1);
}

TEST(Reset, ClearsBothPlanesInSettingFourButKeepsSizes) {
    Document doc;
    doc.Init();
    doc.CurrentSetting = 4;
    doc.CurrentPlane = 1;
    const TDPoint six[7] = {{}, {300, 100}, {300, 400}, {100, 150}, {100, 350}, {500, 150}, {500, 350}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
    // Typed after the planes were set, so it exists only as text until the next swap stores it in
    // plane 1. It has to survive the two swaps below and the two inside Reset.
    doc.WidthText = "1800";
    doc.AddDistance({150, 200}, {250, 200}, false);
    doc.SwapBDS();
    // Plane 2 is in front here, so each plane holds one distance when Reset is called.
    doc.AddDistance({350, 200}, {450, 200}, false);
    doc.SwapBDS();
    doc.CurrentGroup = 2;
    doc.Reset();
    EXPECT_EQ(doc.Plane.DistanceCount, 0);
    EXPECT_EQ(doc.OtherPlane.DistanceCount, 0);
    EXPECT_EQ(doc.base().BaseState, 0);
    EXPECT_EQ(doc.OtherPlane.Base.BaseState, 0);
    EXPECT_EQ(doc.WidthText, "1800");
    EXPECT_EQ(doc.CurrentSetting, 4);
    EXPECT_EQ(doc.CurrentGroup, 2);
    EXPECT_EQ(doc.Changed, 1);
}

TEST(SetTwoPlaneReference, BuildsBothPlanesFromSixPoints) {
    Document doc;
    doc.Init();
    doc.CurrentSetting = 4;
    doc.CurrentPlane = 1;
    const TDPoint six[7] = {{}, {300, 100}, {300, 400}, {100, 150}, {100, 350}, {500, 150}, {500, 350}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
    EXPECT_EQ(doc.CurrentPlane, 1);
    EXPECT_EQ(doc.Cross.CrossLineSet, 1);
    EXPECT_EQ(doc.Cross.CrossLinePoint, six[1]);
    // Plane 1 runs from the left line to the centre line, plane 2 from the centre to the right.
    EXPECT_EQ(doc.base().BasePoint[1], six[3]);
    EXPECT_EQ(doc.base().BasePoint[2], six[1]);
    EXPECT_EQ(doc.OtherPlane.Base.BasePoint[1], six[1]);
    EXPECT_EQ(doc.OtherPlane.Base.BasePoint[2], six[5]);
    // Plane 2 is parked, and its second corner is point 5, which shows that the closing swap
    // refreshed the neighbour rectangle.
    EXPECT_EQ(doc.Cross.OtherBasePoint[2], six[5]);
    // Each plane knows the other's vanishing point, so corrections work on both.
    EXPECT_NE(doc.base().OtherVanishPoint, (TDPoint{0, 0}));
    EXPECT_NE(doc.OtherPlane.Base.OtherVanishPoint, (TDPoint{0, 0}));
    Document rebuilt = doc;
    // Emptied first, so that the comparison below can only succeed through the planes' corners.
    for (auto& p : rebuilt.SixPoints) p = {};
    rebuilt.RebuildSixPoints();
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(rebuilt.SixPoints[i], six[i]) << i;
}

TEST(DocumentContent, ACopyIsASnapshotOfTheMeasurementsWithoutTheOperation) {
    Document doc = WithReference();
    doc.AddDistance({120, 150}, {280, 150}, false);
    const DocumentContent snapshot = doc.content();

    // An operation under way, then an edit of the content.
    doc.ModeCode = static_cast<uint8_t>(Mode::DistanceAdjust);
    doc.OperationStep = 1;
    doc.InputPoints = {{}, {120, 150}};
    doc.SelDistanceNo = 1;
    doc.Plane.DistanceList[1].P2 = {250, 170};
    doc.WidthText = "900";

    // Assigns the DocumentContent part alone; mode, step, points and selection sit in the other
    // base class and are not written.
    doc.content() = snapshot;
    EXPECT_EQ(doc.Plane.DistanceList[1].P2, (TDPoint{280, 150}));
    EXPECT_EQ(doc.WidthText, "1000");
    EXPECT_EQ(doc.base().BaseState, 1);
    // The operation in progress is not part of the snapshot and stays as it was.
    EXPECT_EQ(doc.mode(), Mode::DistanceAdjust);
    EXPECT_EQ(doc.OperationStep, 1);
    EXPECT_EQ(doc.InputPoints.size(), 2u);
    EXPECT_EQ(doc.SelDistanceNo, 1);
}
