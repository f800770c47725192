#pragma once
// The result line shown in Edit_Info.
#include <string>
#include <string_view>

#include "geometry/measure.h"
#include "geometry/number_format.h"

namespace vmd {

struct ResultLineInput {
    const MeasureContext& measure;
    int uCommand = 0;
    int CurrentGroup = 0;
    int SelDistanceNo = 0;
    int SelSpaceNo = 0;
    std::string_view tankaText;
};

std::string SetCalcu(const ResultLineInput& in, const RegionalFormats& fmt);

}  // namespace vmd
