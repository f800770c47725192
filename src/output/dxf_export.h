#pragma once
// The DXF drawing of a plane's measurements for CAD programs: real millimetres on the
// plane, with the origin and axes of the JSON file's points (the centre of the measurement
// base, y up). The reference rectangle is on the layer REFERENCE; each group g has the
// layers GROUPg_DISTANCE (one LINE per distance), GROUPg_AREA_ADD and GROUPg_AREA_SUB (one
// closed POLYLINE per added or subtracted area, stretched by its slant as measured) and
// GROUPg_TEXT (the values and names as the picture shows them). Only layers that hold
// something are listed. AutoCAD R12 ASCII, Shift-JIS texts, CR LF lines.
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/measure.h"

namespace vmd {

// The whole file for every group, or for `group` alone. GeometryError when the plane has
// no reference rectangle (there are no real coordinates then) or an item's point has no
// finite real coordinates (it lies beyond the plane's horizon).
std::string DxfExportBytes(const MeasureContext& m, std::optional<int32_t> group = std::nullopt);

// The layer names.
std::string DxfReferenceLayer();
std::string DxfDistanceLayer(int32_t group);
std::string DxfAreaLayer(int32_t group, bool add);
std::string DxfTextLayer(int32_t group);

}  // namespace vmd
