#pragma once
// The texts of the report and where the area texts are anchored.
#include <string>
#include <vector>

#include "geometry/number_format.h"
#include "geometry/records.h"

namespace vmd {

// "%.0n" with the length; the last distance of a chain "%.0n(%.0n)" with its own
// length and the chain total, as on the screen.
std::string PdfDistanceText(const TDistance& d, const TDistanceValue& v, const RegionalFormats& fmt);

// "%.3f㎡(%.0n)" with area and perimeter; slant angles are not part of the report.
std::string PdfAreaText(const TSpaceValue& v, const RegionalFormats& fmt);

// The perimeter-weighted centre of the edges, rounded to whole points. An outline
// without length has its first vertex as anchor.
TPoint PdfAreaAnchor(const std::vector<TDPoint>& scaledVertices);

// Length of the text in bytes as the Shift-JIS font draws it.
int PdfTextBytes(const std::string& utf8);

}  // namespace vmd
