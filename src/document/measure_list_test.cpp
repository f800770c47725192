#include "document/measure_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "document/document.h"
#include "geometry/uncertainty.h"

namespace vmd {
namespace {

// A reference rectangle in perspective, a chain of three distances in group 0, a loose
// distance in group 3, an added named area in group 1 and a subtracted slanted one in group 2.
Document Scene() {
    Document doc;
    doc.Init();
    const TDPoint rect[5] = {{}, {200, 120}, {380, 135}, {370, 280}, {190, 290}};
    EXPECT_TRUE(doc.SetReferenceRectangle(rect));
    doc.WidthText = "1800";
    doc.HeightText = "1500";
    doc.AddDistance({210, 130}, {350, 140}, true);
    doc.AddDistance({350, 140}, {360, 260}, true);
    doc.AddDistance({360, 260}, {220, 270}, true);
    doc.DropPendingLink();
    doc.CurrentGroup = 3;
    doc.AddDistance({100, 100}, {120, 300}, false);
    doc.CurrentGroup = 1;
    doc.AddSpace({{220, 150}, {300, 150}, {300, 200}, {220, 200}, {220, 150}}, true, "窓");
    doc.CurrentGroup = 2;
    doc.AddSpace({{240, 210}, {330, 210}, {280, 260}, {240, 210}}, false, "");
    doc.Plane.SpaceList[2].SlantV = 30;
    return doc;
}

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
    ASSERT_TRUE(u.Valid());
    const std::vector<MeasureRow> rows = MeasureRows(doc.measure(), 0.5);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(rows[size_t(i - 1)].spread, u.DistanceHalfWidth(i)) << i;
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(rows[size_t(3 + i)].spread, u.SpaceHalfWidth(i)) << i;
    EXPECT_GT(rows[0].spread, 0);
    for (const MeasureRow& r : MeasureRows(doc.measure())) EXPECT_LT(r.spread, 0) << "not asked for";
}

TEST(MeasureRows, FollowsADeletionAndReusesTheStorage) {
    Document doc = Scene();
    std::vector<MeasureRow> rows;
    MeasureRows(doc.measure(), rows);
    doc.RemoveSpace(1);  // the last area moves into place 1
    MeasureRows(doc.measure(), rows);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].kind, MeasureKind::SubtractedArea);
    EXPECT_EQ(rows[4].index, 1);
    EXPECT_EQ(rows[4].group, 2);
}

TEST(MeasureRowsAsTabText, PlainNumbersWithoutSeparatorsOrUnits) {
    MeasureRow chained;
    chained.index = 3;
    chained.spread = 6.4;
    chained.value = 1234.4;
    chained.inChain = true;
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
    area.spread = std::numeric_limits<double>::infinity();
    EXPECT_EQ(columns[9].text(area, fmt, false), "∞") << "beyond the plane's horizon";
    area.spread = 0.0125;
    EXPECT_EQ(columns[9].text(area, fmt, false), "0.013㎡");
    EXPECT_EQ(columns[4].text(area, fmt, false), "12.346㎡");
    EXPECT_EQ(columns[5].text(area, fmt, false), "15,000㎜");
}

// The copy pastes into a spreadsheet as a table: the names of the columns with their
// units first, then the rows, as many cells in each line.
TEST(MeasureTableAsTabText, HeaderWithTheUnitsThenTheRows) {
    MeasureRow distance;
    distance.index = 1;
    distance.value = 998;
    const std::string text = MeasureTableAsTabText({&distance}, RegionalFormats::Japanese());
    const std::string header =
        "種類\tNo.\tグループ\t名称\t長さ／面積[㎜／㎡]\t周長[㎜]\t連続合計[㎜]\t補正\t傾斜\t±(95%)[㎜／㎡]\n";
    EXPECT_EQ(text, header + "距離\t1\t0\t\t998\t\t\t\t\t\n");
    EXPECT_EQ(MeasureHeaderAsTabText(), header);
}

}  // namespace
}  // namespace vmd
