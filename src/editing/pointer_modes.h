#pragma once
// The clicks of the operation modes, one unit per family. Each handler works on the
// document through copies where a failure midway could leave half of an edit behind:
// the edit is committed in one step, then the window is told (result line, mode, repaint).
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "editing/pointer_host.h"
#include "editing/pointer_input.h"
#include "editing/rubber_band.h"

namespace vmd {

struct ClickContext {
    Document& doc;
    PointerHost& host;
    RubberBand& band;
    PickState& pick;
    TDPoint p;        // the release position (band, plane choice, inspection)
    int32_t n;        // OpStep before the click
    BandColors colors;
    double scale;     // view pixels per image pixel

    // InputPoints[k]: the accepted points and, at n + 1, the press of this click.
    TDPoint q(int32_t k) const;
    void setQ(int32_t k, TDPoint v);
    // The new point differs from the previous one.
    bool Accepted() const;
    // a and b at most 20 view pixels apart.
    bool WithinPick(TDPoint a, TDPoint b) const;
};

// In the two-plane setting with automatic choice: the plane on whose side p lies
// becomes current.
void AutomaticPlaneChoice(ClickContext& c, bool repaint);
// Every completed edit passes here: the document is marked changed and repainted.
void EditDone(ClickContext& c);

// The first click of a perspective correction picked an item: wait for the side
// projection position with a line from the vertical vanishing point.
void BeginSidePick(ClickContext& c);
// The corrected points of every corrected distance and area of the plane.
void RecomputeHosei(TPlane& plane, const TCrossData& cross);
// The rectangle with the diagonal a-b whose sides follow the plane's perspective.
std::vector<TDPoint> PerspectiveRectangle(TDPoint a, TDPoint b, TDPoint v1, TDPoint v2);

inline constexpr const char* kUnusableReference =
    "基準矩形の４点が正しくありません。対角線が交わるように指示してください。";

// The reference family: reference rectangle, two-plane reference, adjusting a corner.
void ReferenceLeftClick(ClickContext& c);
void ReferenceRightClick(ClickContext& c);
// The base-line family: base lines W and H, the measurement base, their adjustment.
void BaseLineLeftClick(ClickContext& c);
void BaseLineRightClick(ClickContext& c);
// The distance family: distances, their deletion, adjustment and perspective correction.
void DistanceLeftClick(ClickContext& c);
void DistanceRightClick(ClickContext& c);
// The area family: areas, their deletion, adjustment, slant, correction and name.
void AreaLeftClick(ClickContext& c);
void AreaRightClick(ClickContext& c);
// The cross line, the image range and zoom at a point.
void MiscLeftClick(ClickContext& c);
void MiscRightClick(ClickContext& c);

}  // namespace vmd
