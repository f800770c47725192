/*
 * Checks the label texts as exact strings and the boxes and anchors as exact pixels. The numbers
 * are chosen at rounding limits and at the angles where a box changes sides.
 */
#include "view/overlay/overlay_labels.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

const RegionalFormats kJa = RegionalFormats::Japanese();

TEST(DistanceLabel, GroupsThousandsAndRoundsHalfAwayFromZero) {
    EXPECT_EQ(DistanceLabel(1500, kJa), QStringLiteral("1,500"));
    EXPECT_EQ(DistanceLabel(999.5, kJa), QStringLiteral("1,000"));
    EXPECT_EQ(DistanceLabel(0.4, kJa), QStringLiteral("0"));
}

TEST(ChainLabel, ShowsOwnLengthAndChainTotal) {
    EXPECT_EQ(ChainLabel(500, 3500, kJa), QStringLiteral("500(3,500)"));
    // 1234.5 tells the rounding rules apart: half to even would give 1,234.
    EXPECT_EQ(ChainLabel(1234.5, 1000000, kJa), QStringLiteral("1,235(1,000,000)"));
}

TEST(AreaLabel, AddsSlantsOnlyWhenOneIsSet) {
    struct Case {
        // Filled as perimeter, then area, the reverse of the order in the label.
        TSpaceValue v;
        double slantV, slantH;
        const char* expected;
    } cases[] = {
        {{3000, 0.5}, 0, 0, "0.500㎡(3,000)"},
        {{3154.7, 0.57735}, 30, 0, "0.577㎡(3,155) V30ﾟ H0ﾟ"},
        {{6000, 2}, 0, 60, "2.000㎡(6,000) V0ﾟ H60ﾟ"},
        // The double nearest 1.0005 lies below it: the exact value rounds down.
        {{12345.5, 1.0005}, 12.5, -3, "1.000㎡(12,346) V12.5ﾟ H-3ﾟ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(AreaLabel(c.v, c.slantV, c.slantH, kJa), QString::fromUtf8(c.expected));
    }
}

TEST(DistanceLabelBox, SitsBeyondTheSecondEndInTheLineDirection) {
    const QPoint b(100, 50);
    const QSize text(30, 12);
    // 90 still belongs to the lower right and 180 to the upper left, while 270 is already back at
    // the upper right.
    struct Case {
        double angle;
        QPoint topLeft;
    } cases[] = {
        {0, {100, 38}},    {45, {100, 50}},  {90, {100, 50}},  {90.5, {70, 50}},  {135, {70, 50}},
        {180, {70, 38}},   {225, {70, 38}},  {269.9, {70, 38}}, {270, {100, 38}}, {315, {100, 38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(DistanceLabelBox(c.angle, b, text), QRect(c.topLeft, text));
    }
}

TEST(AreaLabelBox, CentresValueAndPutsNameOnTheLineAbove) {
    // Integer halving drops the remainder: 200 - 41 / 2 is 180 and 150 - 13 / 2 is 144. The name
    // box starts at 144 - 13 = 131 and so ends where the value box begins.
    EXPECT_EQ(AreaLabelBox(QPoint(200, 150), QSize(41, 13)), QRect(180, 144, 41, 13));
    EXPECT_EQ(AreaNameBox(QPoint(200, 150), QSize(24, 13)), QRect(188, 131, 24, 13));
}

// In the triangle the edges measure 100, 100 and about 141.4, so x is 22071 / 341.4, about 64.6,
// and y is 12071 / 341.4, about 35.4.
TEST(PerimeterCentre, WeightsEdgeMidpointsByEdgeLength) {
    // A right triangle: the long hypotenuse pulls the anchor towards itself, away from
    // the plain average of the corners (67, 33).
    EXPECT_EQ(PerimeterCentre({{0, 0}, {100, 0}, {100, 100}, {0, 0}}), QPoint(65, 35));
    EXPECT_EQ(PerimeterCentre({{0, 0}, {100, 0}, {100, 10}, {0, 10}, {0, 0}}), QPoint(50, 5));
}

// Three edges of length zero leave nothing to divide by, which takes the early return.
TEST(PerimeterCentre, OutlineWithoutLengthIsAnchoredAtItsFirstVertex) {
    EXPECT_EQ(PerimeterCentre({{40, 30}, {40, 30}, {40, 30}, {40, 30}}), QPoint(40, 30));
}

}  // namespace
}  // namespace vmd
