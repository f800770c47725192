/*
 * Runs CheckLength over a table with cases inside, on and beyond each limit, then checks the
 * verdict texts. Deviations of both signs appear, since the verdict uses the absolute difference
 * while deviation and percent keep the sign.
 */
#include "geometry/length_check.h"

#include <gtest/gtest.h>

using namespace vmd;

TEST(CheckLength, VerdictFollowsTheSpreadThenOnePercent) {
    // Both limits are inclusive: 1194 is off by exactly its half-width of 6, and 1188 by exactly
    // 1200 / 100 = 12.
    struct Case {
        double measured, halfWidth, known;
        LengthVerdict verdict;
        double deviation, percent;
    } cases[] = {
        {1204, 6, 1200, LengthVerdict::WithinSpread, 4, 1.0 / 3},
        {1194, 6, 1200, LengthVerdict::WithinSpread, -6, -0.5},           // on the edge of the spread
        {1210, 6, 1200, LengthVerdict::WithinOnePercent, 10, 10.0 / 12},
        {1188, 6, 1200, LengthVerdict::WithinOnePercent, -12, -1},        // on the edge of 1 %
        {1215, 6, 1200, LengthVerdict::CheckReference, 15, 1.25},
        {1215, 20, 1200, LengthVerdict::WithinSpread, 15, 1.25},          // a wide ± explains more than 1 %
        {3000, 5, 2000, LengthVerdict::CheckReference, 1000, 50},
    };
    for (const Case& c : cases) {
        // Names the failing row in the output, as the loop shares its expectations.
        SCOPED_TRACE(testing::Message() << c.measured << " ± " << c.halfWidth << " vs " << c.known);
        const LengthCheck r = CheckLength(c.measured, c.halfWidth, c.known);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_DOUBLE_EQ(r.deviation, c.deviation);
        EXPECT_NEAR(r.percent, c.percent, 1e-12);
    }
    EXPECT_EQ(VerdictText(LengthVerdict::CheckReference), "基準矩形を確認してください");
    EXPECT_NE(VerdictText(LengthVerdict::WithinSpread), VerdictText(LengthVerdict::WithinOnePercent));
}
