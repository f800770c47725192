/*
 * Builds small planes of distances and squares and compares the text of the result line with exact
 * strings. Each test fills a Fixture, whose helpers append items to the plane, and then calls
 * line, which wraps the plane in a fresh context and formats it with the Japanese formats. Items
 * must be added before line is called, and their numbers count from 1 in the order of adding.
 */
#include "geometry/result_text.h"

#include <gtest/gtest.h>

#include "geometry/calibration.h"
#include "geometry/errors.h"
#include "geometry/test_scene.h"

using namespace vmd;

namespace {

struct Fixture {
    TPlane plane = testing_support::AxisPlane();
    TCrossData cross;

    // Real (x, y) mm on the 1 px = 5 mm grid, nudged inside a grid cell.
    static TDPoint At(double x, double y) { return {200 + (x + 0.3) / 5, 150 - (y + 0.3) / 5}; }
    // prev and next are list numbers counted from 1; 0 ends the chain.
    void distance(double x1, double y1, double x2, double y2, int prev, int next) {
        TDistance d;
        d.P1 = At(x1, y1);
        d.P2 = At(x2, y2);
        d.Prev = prev;
        d.Next = next;
        plane.DistanceList.push_back(d);
        plane.DistanceCount++;
    }
    void square(double x, double y, double side, int group, bool add) {
        TSpace s;
        s.Group = group;
        s.Add = add ? 1 : 0;
        // The first corner comes again as the fifth point, which closes the outline, and Count
        // includes it.
        s.Points = {At(x, y), At(x + side, y), At(x + side, y + side), At(x, y + side), At(x, y)};
        s.Count = 5;
        s.CorrectedPoints.assign(5, TDPoint{});
        plane.SpaceList.push_back(s);
        plane.SpaceCount++;
    }
    std::string line(int cmd, int group, int selD, int selS, const char* unitPriceBox) {
        // W 1000 and H 500 over the 200 x 100 pixel reference give the 5 mm per pixel that At
        // assumes.
        MeasureContext m{plane, cross, "1000", "500"};
        ResultLineInput in{m, cmd, group, selD, selS, unitPriceBox};
        return updateResultLine(in, RegionalFormats::Japanese());
    }
};

}  // namespace

TEST(updateResultLine, AreaModeWithoutAreasShowsZeros) {
    Fixture f;
    EXPECT_EQ(f.line(15, 0, 0, 0, "1000"),
              "合計面積=0.000㎡( ￥0 ),  加算=0.000㎡,  減算=0.000㎡,  [面積=0.000㎡, 周長=0㎜]");
}

TEST(updateResultLine, AreaTotalsOfTheCurrentGroupOnly) {
    Fixture f;
    f.square(-500, -250, 1000, 0, true);   // 1 m2 added
    f.square(0, 0, 200, 0, false);         // 0.04 m2 subtracted
    f.square(-400, -200, 500, 3, true);    // other group, selected
    const std::string s = f.line(0, 0, 0, 3, "2500");
    // 1.000 - 0.040 = 0.960 m2, and 0.960 x 2500 = 2,400. The square of group 3 stays out of the
    // totals but fills the brackets, because it is the selected one.
    EXPECT_EQ(s, "合計面積=0.960㎡( ￥2,400 ),  加算=1.000㎡,  減算=0.040㎡,  [面積=0.250㎡, 周長=2,000㎜]") << s;
    // More subtracted than added: negative total and amount.
    Fixture g;
    g.square(0, 0, 200, 0, false);
    EXPECT_EQ(g.line(16, 0, 0, 0, "1000"),
              "合計面積=-0.040㎡( -￥40 ),  加算=0.000㎡,  減算=0.040㎡,  [面積=0.000㎡, 周長=0㎜]");
}

TEST(updateResultLine, ChainTotalWhicheverMemberIsSelected) {
    Fixture f;
    f.distance(-500, 0, 1000, 0, 0, 2);    // 1500
    f.distance(1000, 0, 1000, -2500, 1, 0);  // 2500
    f.square(0, 0, 100, 0, true);          // present, but the idle mode shows the distance
    for (int sel : {1, 2}) {
        const std::string s = f.line(0, 0, sel, 0, "1000");
        // Cut before the brackets, which differ with the selected distance.
        EXPECT_EQ(s.substr(0, s.find(",  [")), "長さ=4,000㎜( ￥4,000 )") << s;
    }
    EXPECT_EQ(f.line(10, 0, 2, 0, "0"), "長さ=4,000㎜( ￥0 ),  [距離=2,500㎜,  ΔX=0㎜,  ΔY=2,500㎜,  ∠-90.000ﾟ]");
    EXPECT_EQ(f.line(0, 0, 0, 0, "0"), "");  // nothing selected
}

TEST(updateResultLine, MalformedUnitPriceIsAConversionError) {
    Fixture f;
    f.square(0, 0, 100, 0, true);
    EXPECT_EQ(f.line(15, 0, 0, 1, "abc").find("( ￥0 )") != std::string::npos, true);
    EXPECT_THROW(f.line(15, 0, 0, 1, "1-2"), ConversionError);
}
