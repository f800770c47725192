#pragma once
// The SD file (.jts) of the outline program: the outlines of one group's areas in real
// millimetres, stretched by each area's slant and shifted so that no coordinate of an
// added area is negative. CP932 bytes, CR LF lines, '.' as decimal point.
#include <cstdint>
#include <string>

#include "geometry/measure.h"

namespace vmd {

// The whole file for the areas of `group`; the shift comes from the added areas of all
// groups. An empty group gives an empty file.
std::string SdExportBytes(const MeasureContext& m, int32_t group);

}  // namespace vmd
