/*
 * Pins the exact results of the numeric and plane-geometry helpers, mainly at rounding halves,
 * range ends, malformed text and degenerate shapes. Results that pass through four-decimal
 * rounding are compared for equality, so a change in intermediate precision can show up here.
 * Tests that read the error trail clear it first, because it is one shared instance that other
 * calls write to as well.
 */
#include "geometry/ufunc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/error_trail.h"
#include "geometry/errors.h"

using namespace vmd;

TEST(RoundTo4Decimals, RoundsHalfAwayFromZeroInExtendedPrecision) {
    struct Case { double in, out; } cases[] = {
        {0.00005, 0.0001}, {-0.00005, -0.0001}, {1.23444, 1.2344}, {1.23445, 1.2345},
        {-448.64725, -448.6472},  // the product is just short of the half in 80-bit arithmetic
        {0, 0}, {299.8046875, 299.8047},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundTo4Decimals(c.in), c.out) << c.in;
}

TEST(RoundToInt, RoundsHalfAwayAndRejectsOutOfRange) {
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    EXPECT_EQ(RoundToInt(2147483647.0), 2147483647);
    // Next to the halves and the ends of the range: the rounding is that of trunc(v + 0.5)
    // taken in 80 bits, without the double sum's slip of 0.49999999999999994 to 1.
    const struct {
        double in;
        int32_t out;
    } edges[] = {
        {0.49999999999999994, 0}, {-0.49999999999999994, 0}, {0.5, 1}, {-0.5, -1}, {1e-300, 0}, {-0.0, 0},
        {1.4999999999999998, 1},  {2147483647.4999998, 2147483647},
        {-2147483648.499999, -2147483647 - 1},
    };
    for (const auto& e : edges) EXPECT_EQ(RoundToInt(e.in), e.out) << e.in;
    // The first two lie exactly on a half and round away from zero, one step outside the range.
    for (double out : {2147483647.5, -2147483648.5, std::nan(""), 1e300})
        EXPECT_THROW(RoundToInt(out), RangeError) << out;
    // Cleared so that the last line read below comes from this call and not from the throws above.
    ErrorTrail::instance().clearForTest();
    EXPECT_THROW(RoundToInt(3e9), RangeError);
    ASSERT_FALSE(ErrorTrail::instance().empty());
    EXPECT_EQ(ErrorTrail::instance().lines().back(), "Roundoff");
}

TEST(StrToVal, ScansTheFirstNumber) {
    // Scanning stops at the first character that cannot continue the number, so the comma in 1,250
    // and the e in 1e5 both leave 1.
    struct Case { const char* in; double out; } cases[] = {
        {"W=1,250mm", 1}, {"abc", 0}, {"-", 0}, {"--5", 0}, {"1.5.2", 1.5}, {"", 0},
        {"1000", 1000}, {"  -12.5mm", -12.5}, {".5", 0.5}, {"3.", 3}, {"+7", 7}, {"1e5", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToVal(c.in), c.out) << c.in;
}

TEST(StrToVal, MalformedBufferIsAConversionErrorOnTheTrail) {
    // Each text gets past the scan with at least a point or a second sign, but what was collected
    // is no decimal number.
    for (const char* bad : {"1-2", "5-", ".", "+.", "-.+"}) {
        ErrorTrail::instance().clearForTest();
        EXPECT_THROW(StrToVal(bad), ConversionError) << bad;
        // Exactly one entry, because StrToVal itself throws after its call to Strchr has returned.
        ASSERT_EQ(ErrorTrail::instance().lines().size(), 1u) << bad;
        EXPECT_EQ(ErrorTrail::instance().lines()[0], "StrToVal");
    }
}

TEST(GetToken, SplitsOnAnyDelimiter) {
    EXPECT_EQ(GetToken("a,,c", 2, ","), "");
    EXPECT_EQ(GetToken("a,,c", 3, ","), "c");
    EXPECT_EQ(GetToken("a", 5, ","), "");
    EXPECT_EQ(GetToken("a,b", 0, ","), "a");
    EXPECT_EQ(GetToken("1;2,3", 3, ",;"), "3");
    // The y at position 3 is found first: the order of the text decides, not that of the set.
    EXPECT_EQ(Strchr("xy", "abyx"), 3);
    EXPECT_EQ(Strchr("xy", ""), 0);
}

TEST(Angle, DirectionsInImageCoordinates) {
    EXPECT_EQ(Angle({0, 0}, {0, 0}), 0);
    EXPECT_EQ(Angle({0, 0}, {0, -1}), 270);
    EXPECT_EQ(Angle({0, 0}, {-1, 0}), 180);
    EXPECT_EQ(Angle({0, 0}, {0, 1}), 90);
    // Diagonals go through atan and a conversion by pi, hence the tolerance; the axis directions
    // above are exact.
    EXPECT_NEAR(Angle({0, 0}, {1, 1}), 45, 1e-12);
    EXPECT_NEAR(Angle({0, 0}, {1, -1}), 315, 1e-12);
    EXPECT_NEAR(Angle({0, 0}, {-1, -1}), 225, 1e-12);
    EXPECT_EQ(Angle2(350, 10), 20);
    // 350 - 10 = 340 is more than half a turn, so it becomes 340 - 360 = -20.
    EXPECT_EQ(Angle2(10, 350), -20);
    EXPECT_EQ(Angle2(0, 180), 180);
}

TEST(Points, MidPointDistancePolar) {
    // Half of 0.00015 is 0.000075, which rounds up to 0.0001.
    EXPECT_EQ(MidPoint({0, 0}, {1, 0.00015}), (TDPoint{0.5, 0.0001}));
    EXPECT_EQ(Distance({0, 0}, {3, 4}), 5);
    // The cosine of 90 degrees comes out as a tiny remainder, not zero; rounding to four decimals
    // removes it, so equality holds.
    TDPoint p = Polar(TDPoint{10, 10}, 90, 5);
    EXPECT_EQ(p, (TDPoint{10, 15}));
    EXPECT_EQ(PPoint({2.5, -2.5}), (TPoint{3, -3}));
    EXPECT_EQ(Polar(TPoint{0, 0}, 180, 10), (TPoint{-10, 0}));
}

TEST(PolygonSpace, ShoelaceOfClosedPolygon) {
    std::vector<TDPoint> sq = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(PolygonSpace(sq, 4), 1);
    // Index 2 is too short for a closed outline and gives 0, not a partial sum.
    EXPECT_EQ(PolygonSpace(sq, 2), 0);
    EXPECT_THROW(PolygonSpace(sq, 9), RangeError);
}

TEST(Inner, WindingTestWithEdgeRule) {
    std::vector<TDPoint> sq = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_TRUE(Inner({5, 5}, sq, 4, false));
    EXPECT_FALSE(Inner({15, 5}, sq, 4, true));
    EXPECT_TRUE(Inner({5, 0}, sq, 4, true));    // on an edge
    EXPECT_FALSE(Inner({5, 0}, sq, 4, false));
    EXPECT_TRUE(Inner({10, 10}, sq, 4, true));  // a vertex
    std::vector<TDPoint> open = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ErrorTrail::instance().clearForTest();
    // No later vertex equals the first, so the walk reaches index 4 and throws.
    EXPECT_THROW(Inner({5, 5}, open, 3, false), RangeError);
    EXPECT_EQ(ErrorTrail::instance().lines().back(), "Inner");
}

TEST(Inters, CodesAndTolerance) {
    double x = -1, y = -1;
    EXPECT_EQ(Inters({0, 0}, {0, 1}, {5, 0}, {5, 1}, x, y), 0);  // two verticals
    // Parallel lines leave the outputs as they were.
    EXPECT_EQ(x, -1);
    // The lines meet at (5, 0), beyond the end of the first segment and above the second, hence 4.
    EXPECT_EQ(Inters({0, 0}, {1, 0}, {5, -1}, {5, -2}, x, y), 4);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Inters({0, 0}, {10, 0}, {5, -1}, {5, 1}, x, y), 3);
    EXPECT_EQ(Inters({0, 0}, {10, 0}, {5, 1}, {5, 2}, x, y), 1);
    EXPECT_EQ(Inters({0, 0}, {1, 0}, {5, -1}, {5, 1}, x, y), 2);
    // Slopes closer than the tolerance count as parallel; a little more and they meet.
    EXPECT_EQ(Inters({0, 0}, {1, 0}, {0, 1}, {100000, 4.0 + 1}, x, y), 0);
    // The slope is 6 / 100000 = 0.00006, just over the limit of about 0.00005; the 0.00004 above
    // is under it. The lines meet at about x = -16667, off both segments.
    EXPECT_EQ(Inters({0, 0}, {1, 0}, {0, 1}, {100000, 6.0 + 1}, x, y), 4);
    // Just beyond an end point by less than the rounding still counts as on the segment.
    EXPECT_EQ(Inters({0, 0}, {10, 0}, {10.00001, -1}, {10.00001, 1}, x, y), 3);
}

TEST(PLDist, FootOnSegment) {
    TDPoint foot;
    EXPECT_EQ(PLDist({5, 5}, {0, 0}, {10, 0}, foot), 5);
    EXPECT_EQ(foot, (TDPoint{5, 0}));
    // The projection falls at -30 / 100 = -0.3, before the start, so the foot is the first end and
    // the distance is that of a 3-4-5 triangle.
    EXPECT_EQ(PLDist({-3, 4}, {0, 0}, {10, 0}, foot), 5);
    EXPECT_EQ(foot, (TDPoint{0, 0}));
    // Both ends coincide, so the foot is that single point.
    EXPECT_EQ(PLDist({3, 4}, {0, 0}, {0, 0}, foot), 5);
    EXPECT_EQ(foot, (TDPoint{0, 0}));
}
