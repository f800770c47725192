#include "editing/hit_tests.h"

#include <gtest/gtest.h>

#include "document/document.h"

namespace vmd {
namespace {

Document AxisDocument() {
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "500";
    const TDPoint corners[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    return doc;
}

std::vector<TDPoint> Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

TEST(SearchBasePointNo, CornerItselfAndSideExtensions) {
    const Document doc = AxisDocument();
    struct Case {
        TDPoint p;
        int expected;
    } cases[] = {
        {{100, 100}, 1},   // on corner 1: both rays at distance 0, +k first
        {{300, 100}, 2},   // on corner 2
        {{360, 100}, 2},   // beyond corner 2 along side 1->2
        {{300, 40}, -2},   // beyond corner 2 along side 3->2
        {{40, 200}, 4},    // beyond corner 4 along side 3->4
        {{100, 260}, -4},  // beyond corner 4 along side 1->4
        {{305, 205}, 3},   // near corner 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(SearchBasePointNo(doc.base(), c.p), c.expected);
    }
}

TEST(SearchDistanceNo, StrictTwentyViewPixelsAndOnlyTheCurrentGroup) {
    Document doc = AxisDocument();
    doc.AddDistance({100, 150}, {300, 150}, false);  // group 0
    doc.CurrentGroup = 1;
    doc.AddDistance({100, 170}, {300, 170}, false);  // group 1
    struct Case {
        int32_t group;
        double scale;
        TDPoint p;
        int expected;
    } cases[] = {
        {0, 1, {200, 150}, 1},
        {0, 1, {200, 169.9}, 1},   // 19.9 image px = 19.9 view px
        {0, 1, {200, 130}, 0},     // exactly 20: not strictly within
        {0, 2, {200, 159}, 1},     // 9 image px = 18 view px
        {0, 2, {200, 160}, 0},     // 10 image px = 20 view px
        {1, 1, {200, 150}, 0},     // on group 0's line; group 1's own is 20 px away
        {1, 1, {200, 170}, 2},
        {2, 1, {200, 170}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " scale " << c.scale << " y " << c.p.y);
        EXPECT_EQ(SearchDistanceNo(doc.Plane, c.group, c.scale, c.p), c.expected);
    }
}

TEST(SearchDistanceNo, EquallyNearGivesTheLowerIndex) {
    Document doc = AxisDocument();
    doc.AddDistance({100, 140}, {300, 140}, false);
    doc.AddDistance({100, 160}, {300, 160}, false);
    EXPECT_EQ(SearchDistanceNo(doc.Plane, 0, 1, {200, 150}), 1);
}

// A large concave area whose notch vertex (200,210) lies inside a small square.
struct NestedAreas : testing::Test {
    Document doc = AxisDocument();
    void SetUp() override {
        doc.AddSpace({{0, 0}, {400, 0}, {400, 400}, {200, 210}, {0, 400}, {0, 0}}, true, "large");
        doc.AddSpace(Square(150, 150, 250, 250), true, "small");
    }
};

TEST_F(NestedAreas, SmallestContainingAreaWins) {
    int32_t vertex = 7;
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 1, {200, 200}, 0, vertex), 2);
    EXPECT_EQ(vertex, -1);
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 1, {50, 50}, 0, vertex), 1);
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 1, {500, 500}, 0, vertex), 0);
}

TEST_F(NestedAreas, NearVertexOfTheLargerAreaWinsWithVertex) {
    int32_t vertex = -1;
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 1, {200, 200}, 1, vertex), 1);
    EXPECT_EQ(vertex, 3);
    // At scale 2 the same 10 image pixels are 20 view pixels: no longer within reach.
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 2, {200, 200}, 1, vertex), 2);
    EXPECT_EQ(vertex, -1);
}

TEST_F(NestedAreas, AreasOfAnotherGroupAreNeverPicked) {
    doc.CurrentGroup = 3;
    doc.AddSpace(Square(190, 190, 195, 195), true, "other group");
    int32_t vertex = -1;
    // Clicked exactly on a vertex of the group-3 area, but group 0 is searched.
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 0, 1, {190, 190}, 1, vertex), 2);
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 3, 1, {190, 190}, 1, vertex), 3);
    EXPECT_EQ(vertex, 0);
    EXPECT_EQ(SearchSpacePointNo(doc.measure(), 4, 1, {190, 190}, 1, vertex), 0);
}

}  // namespace
}  // namespace vmd
