#pragma once
// The texts that show a measured value with its ± (95 %): tool tips, the status-bar
// panel beside the result line and the length check.
#include <string>

#include "geometry/number_format.h"
#include "geometry/result_text.h"
#include "geometry/uncertainty.h"

namespace vmd {

// "1,204 ± 6 mm"; an infinite half-width shows as "± ∞".
std::string LengthWithSpread(long double length, double halfWidth, const RegionalFormats& fmt);
// "1.203 ㎡ ± 0.012"
std::string AreaWithSpread(long double area, double halfWidth);

// The ± of what the result line shows: the group's area total when it shows the area
// summary ("合計面積 1.203 ㎡ ± 0.012 (95%)"), the selected distance's chain total when it
// shows a distance ("長さ 1,204 ± 6 mm (95%)"), else empty. Empty too without a usable
// calibration.
std::string SpreadLine(const ResultLineInput& in, const MeasureUncertainty& u, const RegionalFormats& fmt);

}  // namespace vmd
