#pragma once
// The ± of single items, as the window shows them: the tip of the item under the pointer
// and the selected distance for the length check.
#include <optional>
#include <string>

#include "geometry/calibration.h"
#include "geometry/number_format.h"

namespace vmd {

class Document;

struct SpreadTip {
    std::string text;  // "1,204 ± 6 mm", "1.203 ㎡ ± 0.012"; empty when no shown item is there
    bool far = false;  // a point lies far from the reference rectangle
};

// The item at a view position among the shown kinds of the current group.
SpreadTip SpreadTipAt(const Document& doc, const ViewMapping& view, TPoint viewPos, bool distancesShown,
                      bool areasShown, double pointSigma, const RegionalFormats& fmt);

struct SelectedLength {
    double length = 0;     // mm, as the result line shows it
    double halfWidth = 0;  // its ± (95 %)
};

bool DistanceSelected(const Document& doc);
// The selected distance with its ±; nothing when no distance is selected.
std::optional<SelectedLength> SelectedDistanceSpread(const Document& doc, double pointSigma);

}  // namespace vmd
