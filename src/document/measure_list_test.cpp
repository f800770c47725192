/*
 * Checks the rows of the measurement list and their texts against a small document with four
 * distances and two areas. The row tests compare values and spreads with direct calls to the
 * calculation, and follow the list through edits, both with kept spreads and with reused storage.
 * The text tests build rows by hand instead, so the expected strings depend only on the
 * formatting. Items count from 1 and rows from 0, with the areas after the distances, which
 * explains the index arithmetic throughout.
 */
#include "document/measure_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "document/document.h"
#include "document/listed_spreads.h"
#include "geometry/uncertainty.h"

namespace vmd {
namespace {

// A reference rectangle in perspective, a chain of three distances in group 0, a loose
// distance in group 3, an added named area in group 1 and a subtracted slanted one in group 2.
Document Scene() {
    Document doc;
    doc.Init();
    // Element 0 is left empty; the corners stand at 1 to 4.
    const TDPoint rect[5] = {{}, {200, 120}, {380, 135}, {370, 280}, {190, 290}};
    EXPECT_TRUE(doc.SetReferenceRectangle(rect));
    doc.WidthText = "1800";
    doc.HeightText = "1500";
    doc.AddDistance({210, 130}, {350, 140}, true);
    doc.AddDistance({350, 140}, {360, 260}, true);
    doc.AddDistance({360, 260}, {220, 270}, true);
    // Called between the chain and the loose distance; the tests expect only the first three
    // distances to be in a chain.
    doc.DropPendingLink();
    doc.CurrentGroup = 3;
    doc.AddDistance({100, 100}, {120, 300}, false);
    doc.CurrentGroup = 1;
    doc.AddSpace({{220, 150}, {300, 150}, {300, 200}, {220, 200}, {220, 150}}, true, "窓");
    doc.CurrentGroup = 2;
    doc.AddSpace({{240, 210}, {330, 210}, {280, 260}, {240, 210}}, false, "");
    // The second area, the subtracted triangle, which becomes rows[5].
    doc.Plane.SpaceList[2].SlantV = 30;
    return doc;
}

// The row takes its length from CalcuAllDistances while the test asks CalcuDistance, so the exact
// comparison also holds the two to the same result.
TEST(MeasureRows, DistancesThenAreasOfAllGroupsWithTheValuesOfTheCalculation) {
    const Document doc = Scene();
    const std::vector<MeasureRow> rows = MeasureRows(doc.measure());
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const MeasureRow& r = rows[size_t(i - 1)];
        TDistanceValue v;
        CalcuDistance(doc.measure(), i, v);
        EXPECT_EQ(r.kind, MeasureKind::Distance);
        EXPECT_EQ(r.index, i);
        EXPECT_EQ(r.group, i <= 3 ? 0 : 3);
        EXPECT_EQ(r.value, v.Length);
        EXPECT_EQ(r.inChain, i <= 3);
        if (i <= 3) {
            EXPECT_EQ(r.chainTotal, ChainTotal(v));
        }
    }
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        // The four distances fill rows 0 to 3, so area 1 is rows[4].
        const MeasureRow& r = rows[size_t(3 + i)];
        TSpaceValue v;
        CalcuSpace(doc.measure(), i, v);
        EXPECT_EQ(r.kind, i == 1 ? MeasureKind::AddedArea : MeasureKind::SubtractedArea);
        EXPECT_EQ(r.index, i);
        EXPECT_EQ(r.group, i);
        EXPECT_EQ(r.value, v.Area);
        EXPECT_EQ(r.perimeter, v.Perimeter);
    }
    EXPECT_EQ(rows[4].name, "窓");
    EXPECT_EQ(rows[5].slantV, 30);
}

TEST(MeasureRows, CarryTheSpreadOfEachItemWhenAClickUncertaintyIsGiven) {
    const Document doc = Scene();
    const MeasureUncertainty u(doc.measure(), 0.5);
    // With an unusable calibration Fill leaves the spreads at -1, and the comparisons below would
    // have nothing to compare with.
    ASSERT_TRUE(u.Valid());
    const std::vector<MeasureRow> rows = MeasureRows(doc.measure(), 0.5);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(rows[size_t(i - 1)].spread, u.DistanceHalfWidth(i)) << i;
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(rows[size_t(3 + i)].spread, u.SpaceHalfWidth(i)) << i;
    EXPECT_GT(rows[0].spread, 0);
    // Without a sigma the rows must keep their negative mark.
    for (const MeasureRow& r : MeasureRows(doc.measure())) EXPECT_LT(r.spread, 0) << "not asked for";
}

// The list keeps each row's ± between refreshes: after any edit, what it shows must be
// what a list worked out from nothing shows.
TEST(MeasureRows, KeptSpreadsFollowEveryEdit) {
    struct Edit {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Sigma comes by
        // reference, so that an edit can change it for all the steps that follow.
        void (*apply)(Document&, double& sigma);
    };
    // The edits add up on one document, so their order matters: removals shift items to other
    // places, the new reference rectangle empties the lists before a distance is added, and the
    // second lens edit changes the profile that the first one applied.
    const Edit edits[] = {
        {"nothing", [](Document&, double&) {}},
        {"a distance's end", [](Document& d, double&) { d.Plane.DistanceList[2].P2.x += 3; }},
        {"the width", [](Document& d, double&) { d.WidthText = "1801"; }},
        {"the click uncertainty", [](Document&, double& sigma) { sigma = 1.5; }},
        {"an area's corner", [](Document& d, double&) { d.Plane.SpaceList[1].Points[2].y += 4; }},
        {"an area's slant", [](Document& d, double&) { d.Plane.SpaceList[1].SlantH = 20; }},
        {"the neighbour rectangle", [](Document& d, double&) { d.Cross.OtherBaseState = 1; }},
        {"a distance removed", [](Document& d, double&) { d.RemoveDistance(1); }},
        {"an area removed", [](Document& d, double&) { d.RemoveSpace(1); }},
        {"a distance added", [](Document& d, double&) { d.AddDistance({150, 150}, {330, 250}, false); }},
        {"a reference corner moved", [](Document& d, double&) { d.Plane.Base.BasePoint[2].x += 4; }},
        {"a reference corner (which clears the lists) and a distance",
         [](Document& d, double&) {
             const TDPoint rect[5] = {{}, {200, 120}, {384, 133}, {370, 280}, {190, 290}};
             EXPECT_TRUE(d.SetReferenceRectangle(rect));
             d.AddDistance({150, 150}, {330, 250}, false);
         }},
        {"a lens applied",
         [](Document& d, double&) {
             d.Lens.Choice = LensUse::Applied;
             d.Lens.Profile = LensProfile{"Maker", "Cam", 640, 480, 600, 600, 320, 240, -0.1, 0.02, 0, 0, 0};
         }},
        {"another lens", [](Document& d, double&) { d.Lens.Profile.k1 = -0.05; }},
        {"no usable width", [](Document& d, double&) { d.WidthText = "0"; }},
        {"a usable width again", [](Document& d, double&) { d.WidthText = "1790"; }},
    };
    Document doc = Scene();
    double sigma = 0.5;
    ListedSpreads kept;
    std::vector<MeasureRow> rows;
    // Fills the kept spreads before the first edit, so that even the "nothing" step reads entries
    // from an earlier call.
    MeasureRows(doc.measure(), rows, sigma, kept);
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        e.apply(doc, sigma);
        // The same `kept` and `rows` go through all the steps, so an entry that goes stale at one
        // edit shows up at that step or a later one.
        MeasureRows(doc.measure(), rows, sigma, kept);
        // The right side starts from an empty ListedSpreads. Whole rows are compared, so a
        // leftover name or slant would fail as well as a wrong spread.
        EXPECT_EQ(rows, MeasureRows(doc.measure(), sigma));
    }
    // The last edit makes the width usable again. This shows that the spreads came back after the
    // unusable step, where both sides could agree on -1.
    EXPECT_GT(rows[0].spread, 0);
}

// One distance more or less would shift the areas; here only an area goes, so rows[4] still holds
// the first area, now the one that was second in Scene.
TEST(MeasureRows, FollowsADeletionAndReusesTheStorage) {
    Document doc = Scene();
    std::vector<MeasureRow> rows;
    MeasureRows(doc.measure(), rows);
    doc.RemoveSpace(1);  // the last area moves into place 1
    MeasureRows(doc.measure(), rows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].kind, MeasureKind::SubtractedArea);
    EXPECT_EQ(rows[4].index, 1);
    // Group 2 identifies the row as the subtracted area, so its data moved along with the index.
    EXPECT_EQ(rows[4].group, 2);
}

// Blank cells must still hold their place. The distance has no name, perimeter, correction or
// slant; the area has no chain total, and its untouched spread of -1 gives an empty last cell.
TEST(MeasureRowsAsTabText, PlainNumbersWithoutSeparatorsOrUnits) {
    MeasureRow chained;
    chained.index = 3;
    chained.spread = 6.4;
    chained.value = 1234.4;
    chained.inChain = true;
    // Rounds to 4568, while the value 1234.4 goes to 1234 and the spread 6.4 to 6.
    chained.chainTotal = 4567.5L;
    MeasureRow area;
    area.kind = MeasureKind::SubtractedArea;
    area.index = 2;
    area.group = 5;
    area.name = "区画 A";
    area.value = 12.3456;
    area.perimeter = 15000;
    area.corrected = true;
    area.slantV = 30;
    const RegionalFormats fmt = RegionalFormats::Japanese();
    EXPECT_EQ(MeasureRowsAsTabText({&chained, &area}, fmt),
              "距離\t3\t0\t\t1234\t\t4568\t\t\t6\n"
              "面積(減算)\t2\t5\t区画 A\t12.346\t15000\t\t遠近補正\tV30ﾟ H0ﾟ\t\n");
    // What the list shows: separators and units.
    const std::vector<MeasureColumn>& columns = MeasureColumns();
    EXPECT_EQ(columns[4].text(chained, fmt, false), "1,234㎜");
    EXPECT_EQ(columns[6].text(chained, fmt, false), "4,568㎜");
    EXPECT_EQ(columns[9].text(chained, fmt, false), "6㎜");
    // Infinity is checked before the kind of row, so the sign carries no unit even in the shown
    // form.
    area.spread = std::numeric_limits<double>::infinity();
    EXPECT_EQ(columns[9].text(area, fmt, false), "∞") << "beyond the plane's horizon";
    // Three decimals for areas: 0.0125 shows as 0.013.
    area.spread = 0.0125;
    EXPECT_EQ(columns[9].text(area, fmt, false), "0.013㎡");
    EXPECT_EQ(columns[4].text(area, fmt, false), "12.346㎡");
    EXPECT_EQ(columns[5].text(area, fmt, false), "15,000㎜");
}

// The copy pastes into a spreadsheet as a table: the names of the columns with their
// units first, then the rows, as many cells in each line.
TEST(MeasureTableAsTabText, HeaderWithTheUnitsThenTheRows) {
    // Only the index and the value are set, so the other cells show what a default row gives:
    // group 0, and blanks for the rest, the spread included.
    MeasureRow distance;
    distance.index = 1;
    distance.value = 998;
    const std::string text = MeasureTableAsTabText({&distance}, RegionalFormats::Japanese());
    const std::string header =
        "種類\tNo.\tグループ\t名称\t長さ／面積[㎜／㎡]\t周長[㎜]\t連続合計[㎜]\t補正\t傾斜\t±(95%)[㎜／㎡]\n";
    EXPECT_EQ(text, header + "距離\t1\t0\t\t998\t\t\t\t\t\n");
    // The header alone must match the first line of the whole table, since it can be copied
    // separately.
    EXPECT_EQ(MeasureHeaderAsTabText(), header);
}

}  // namespace
}  // namespace vmd
