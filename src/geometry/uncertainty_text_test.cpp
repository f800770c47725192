/*
 * Pins the exact wording of the two formatters, then builds a small plane to check which value
 * SpreadLine shows for a given mode and selection, and when it stays empty.
 */
#include "geometry/uncertainty_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "geometry/test_scene.h"

using namespace vmd;

TEST(SpreadTexts, ValueThenHalfWidth) {
    const RegionalFormats ja = RegionalFormats::Japanese();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(LengthWithSpread(1204.4, 6.3, ja), "1,204 ± 6 mm");
    // Value and half-width are rounded separately to whole millimetres: 999.5 gains a digit group,
    // while 0.4 shows as 0.
    EXPECT_EQ(LengthWithSpread(999.5, 0.4, ja), "1,000 ± 0 mm");
    EXPECT_EQ(LengthWithSpread(1204.4, inf, ja), "1,204 ± ∞ mm");
    EXPECT_EQ(AreaWithSpread(1.2034, 0.0121), "1.203 ㎡ ± 0.012");
    EXPECT_EQ(AreaWithSpread(-0.25, inf), "-0.250 ㎡ ± ∞");
}

using testing_support::AddDistance;

TEST(SpreadLine, FollowsWhatTheResultLineShows) {
    TPlane plane = testing_support::AxisPlane();  // 1 px = 5 mm
    TCrossData cross;
    // A straight chain of 500 + 500 mm along the middle of the reference.
    AddDistance(plane, {120, 150}, {220, 150}, 0, 2);
    // Each part is 100 px long, so at 5 mm per px the chain totals 1000 mm.
    AddDistance(plane, {220, 150}, {320, 150}, 1, 0);
    const std::vector<TDPoint> outline = {{120, 120}, {220, 120}, {220, 180}, {120, 120}};
    for (uint8_t add : {1, 0}) {  // the same outline added and subtracted: 0 exactly
        TSpace s;
        s.Add = add;
        s.Count = 4;
        s.Points = outline;
        s.CorrectedPoints.assign(4, TDPoint{});
        plane.SpaceList.push_back(s);
        plane.SpaceCount++;
    }
    const MeasureContext m{plane, cross, "1000", "500"};
    const MeasureUncertainty u(m, kDefaultPointSigma);
    const RegionalFormats ja = RegionalFormats::Japanese();
    auto line = [&](int mode, int selDistance) {
        return SpreadLine(ResultLineInput{m, mode, 0, selDistance, 0, "0"}, u, ja);
    };
    const std::string chain = line(0, 2);
    // Only the start and the end are compared, which leaves the half-width's digits open.
    EXPECT_EQ(chain.rfind("長さ 1,000 ± ", 0), 0u) << chain;
    EXPECT_EQ(chain.substr(chain.size() - 9), " mm (95%)") << chain;
    EXPECT_EQ(line(0, 1), chain);  // the whole chain, whichever part is selected
    // Selection 0 is below the first distance, and mode 0 with distances present does not show the
    // area.
    EXPECT_EQ(line(0, 0), "");
    // Mode 15 shows the area even with a distance selected; the shared outline cancels in the
    // half-width too.
    EXPECT_EQ(line(15, 1), "合計面積 0.000 ㎡ ± 0.000 (95%)");

    // A reference size of "0" leaves no valid uncertainty, so the line is empty although distance
    // 1 is selected.
    const MeasureContext noSize{plane, cross, "0", "500"};
    const MeasureUncertainty none(noSize, kDefaultPointSigma);
    EXPECT_EQ(SpreadLine(ResultLineInput{noSize, 0, 0, 1, 0, "0"}, none, ja), "");
}
