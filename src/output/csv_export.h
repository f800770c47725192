#pragma once
// The CSV file of a plane's distances and areas for spreadsheets: sections "[距離]" and
// "[面積]", each listing groups 0 to 5, computed values only. CP932 bytes, CR LF lines,
// '.' as decimal point.
#include <string>

#include "geometry/measure.h"

namespace vmd {

// The whole file. `withNames` adds the area names (the area-name view is on).
std::string CsvExportBytes(const MeasureContext& m, bool withNames);

}  // namespace vmd
