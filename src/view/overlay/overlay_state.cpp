/*
 * Turns the application settings into the colour sets, text size and dragging rule that the
 * overlay drawing reads.
 */
#include "view/overlay/overlay_state.h"

#include "view/print_info.h"

namespace vmd {

// The braces fill OverlayColors by position: the order must follow its fields, as a swapped pair
// of colours would still compile.
OverlayColors FirstColorSet(const AppSettings& s) {
    return {ColorFromWin(s.ColorBase),     ColorFromWin(s.ColorCrossLine), ColorFromWin(s.ColorBaseLine),
            ColorFromWin(s.ColorBaseUnit), ColorFromWin(s.ColorDistance),  ColorFromWin(s.ColorSpaceAdd),
            ColorFromWin(s.ColorSpaceSub)};
}

OverlayColors SecondColorSet(const AppSettings& s) {
    return {ColorFromWin(s.ColorBase2),     ColorFromWin(s.ColorCrossLine2), ColorFromWin(s.ColorBaseLine2),
            ColorFromWin(s.ColorBaseUnit2), ColorFromWin(s.ColorDistance2),  ColorFromWin(s.ColorSpaceAdd2),
            ColorFromWin(s.ColorSpaceSub2)};
}

// Views and the picture size keep their defaults here (0 by 0 pixels); a caller that needs them
// sets them afterwards.
OverlayState OverlayState::FromSettings(const AppSettings& s, const RegionalFormats& formats) {
    OverlayState state;
    state.Colors = FirstColorSet(s);
    state.Colors2 = SecondColorSet(s);
    state.DrawTextSize = s.DrawTextSize;
    state.AdjustDrawFlag = s.AdjustDrawFlag;
    state.Formats = formats;
    return state;
}

}  // namespace vmd
