/*
 * Packs the measurement context, mode, selection numbers and price text that one call turns into a
 * formatted line.
 */
#pragma once
// The result line shown in resultLine.
#include <string>
#include <string_view>

#include "geometry/measure.h"
#include "geometry/number_format.h"

namespace vmd {

struct ResultLineInput {
    // Held by reference, so it must outlive this struct.
    const MeasureContext& measure;
    int ModeCode = 0;
    int CurrentGroup = 0;
    int SelDistanceNo = 0;
    int SelSpaceNo = 0;
    std::string_view unitPriceText;
};

std::string updateResultLine(const ResultLineInput& in, const RegionalFormats& fmt);

}  // namespace vmd
