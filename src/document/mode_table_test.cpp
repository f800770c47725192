/*
 * Pins down what the mode table answers: the guidance text for a mode and step, which modes wait
 * for a point, and what a byte outside the table yields. Mode numbers are written as plain numbers
 * in several tests, so renumbering the modes breaks them.
 */
#include "document/mode_table.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

// Steps count accepted points, so step 0 shows 1 in the text and step 3 shows 4. The hint about
// redoing the previous point appears only from step 1 on.
TEST(ModeGuidance, FillsInThePointNumberAndTheSixPointPart) {
    struct Case {
        Mode mode;
        int32_t step;
        const char* text;
    } cases[] = {
        {Mode::ReferenceFourCorners, 0, "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[1点目]"},
        {Mode::ReferenceFourCorners, 3,
         "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[4点目]。㊨ボタンで前点のやり直し"},
        {Mode::ReferenceSixPoints, 0, "[基準（６点入力）を設定する]　基準となる中心線（上）をマウス㊧ボタンで指示"},
        {Mode::ReferenceSixPoints, 5,
         "[基準（６点入力）を設定する]　基準となる右基準線（下）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
        // Past the sixth point there is no part to name.
        {Mode::ReferenceSixPoints, 6,
         "[基準（６点入力）を設定する]　基準となるをマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    };
    for (const Case& c : cases) {
        const auto text = ModeGuidance(static_cast<uint8_t>(c.mode), c.step, false);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text) << static_cast<int>(c.mode) << " step " << c.step;
    }
}

TEST(ModeGuidance, PolygonModeChangesTheTextsOfNewAreasOnly) {
    EXPECT_NE(ModeGuidance(15, 0, true), ModeGuidance(15, 0, false));
    EXPECT_NE(ModeGuidance(16, 1, true), ModeGuidance(16, 1, false));
    EXPECT_EQ(ModeGuidance(18, 1, true), ModeGuidance(18, 1, false));
}

TEST(WaitsForPoint, EveryModeThatTakesClicksButTheZoomAtAPoint) {
    // Modes 0, 25 and 26 are the ones expected to be false.
    for (int m = 0; m < kModeCount; ++m) {
        const bool expected = m >= 1 && m <= 24;
        EXPECT_EQ(WaitsForPoint(Mode(m)), expected) << m;
    }
    EXPECT_FALSE(WaitsForPoint(Mode(200))) << "a byte that names no mode";
}

TEST(ModeRowOf, AByteThatNamesNoModeDescribesNothing) {
    // 27 equals kModeCount, the first byte past the last mode.
    for (uint8_t byte : {27, 200}) {
        const ModeRow& row = ModeRowOf(byte);
        EXPECT_EQ(row.family, ModeFamily::Idle);
        EXPECT_EQ(row.toolButton, nullptr);
        EXPECT_EQ(row.adjusts, AdjustedFigure::None);
        EXPECT_FALSE(ModeGuidance(byte, 0, false).has_value());
    }
    // An empty string clears the panel, whereas nullopt would leave the old text standing.
    EXPECT_EQ(ModeGuidance(0, 0, false), std::string()) << "the idle mode empties the panel";
}

}  // namespace
}  // namespace vmd
