/*
 * Holds DistanceLengths to CalcuDistance's results on a perspective plane, and checks that a chain
 * total still ends when the Prev links run in a circle. Both tests start from ChainDocument.
 */
#include "output/overlay/overlay_values.h"

#include <gtest/gtest.h>

#include "document/document.h"

namespace vmd {
namespace {

// A perspective reference rectangle and a chain of four distances plus a loose one,
// one member corrected across the planes.
Document ChainDocument() {
    Document doc;
    doc.KijunWText = "1000";
    doc.KijunHText = "500";
    const TDPoint corners[5] = {{}, {120, 80}, {520, 130}, {500, 420}, {100, 460}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    doc.AddDistance({150, 200}, {260, 210}, true);
    doc.AddDistance({260, 210}, {330, 300}, true);
    doc.AddDistance({330, 300}, {470, 280}, true);
    doc.AddDistance({470, 280}, {480, 390}, true);
    // Ends the chain, so that the fifth distance stays loose.
    doc.DropPendingLink();
    doc.AddDistance({140, 400}, {300, 380}, false);
    // HoseiInForce is asked with Cross as well as with the member's Hosei flag, so both are set
    // up.
    doc.Cross.OtherBaseState = 1;
    doc.Cross.CrossLineSet = 1;
    TDistance& corrected = doc.Plane.DistanceArry[2];
    corrected.Hosei = 1;
    corrected.HoseiP1 = {250, 215};
    corrected.HoseiP2 = {340, 310};
    return doc;
}

TEST(DistanceLengths, AgreeWithCalcuDistanceForEveryMemberAndChainTotal) {
    const Document doc = ChainDocument();
    const MeasureContext m = doc.measure();
    DistanceLengths lengths(m);
    for (int32_t i = 1; i <= doc.Plane.DistanceCount; ++i) {
        SCOPED_TRACE(i);
        TDistanceValue v;
        CalcuDistance(m, i, v);
        // Compared exactly, so a change in the order of the arithmetic can fail here.
        EXPECT_EQ(lengths.Length(i), v.Length);
        // Only at a chain's end do the members before it and itself make up the whole chain.
        if (doc.Plane.DistanceArry[i].Next == 0) {
            EXPECT_EQ(lengths.ChainTotalEndingAt(i), v.BeforeLength + v.Length + v.AfterLength);
        }
    }
    EXPECT_GT(lengths.Length(2), 0);
}

TEST(DistanceLengths, DamagedLinkCycleEnds) {
    Document doc = ChainDocument();
    // With five distances the walk from 4 stops after five steps: 3, 2, 1, 4, 3.
    doc.Plane.DistanceArry[1].Prev = 4;  // 4 -> 3 -> 2 -> 1 -> 4 ...
    doc.Plane.DistanceArry[4].Next = 0;
    DistanceLengths lengths(doc.measure());
    const double total = lengths.ChainTotalEndingAt(4);
    EXPECT_GT(total, lengths.Length(4));
}

}  // namespace
}  // namespace vmd
