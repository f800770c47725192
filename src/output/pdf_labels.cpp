/*
 * Makes the label texts for distances and areas, finds where an area's label goes and measures a
 * text in CP932 bytes.
 */
#include "output/pdf_labels.h"

#include "document/cp932.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {

std::string PdfDistanceText(const TDistance& d, const TDistanceValue& v, const RegionalFormats& fmt) {
    // Only the last member of a chain also shows the chain's total.
    if (d.Prev != 0 && d.Next == 0)
        return FormatNumber(v.Length, 0, fmt) + "(" + FormatNumber(ChainTotal(v), 0, fmt) + ")";
    return FormatNumber(v.Length, 0, fmt);
}

std::string PdfAreaText(const TSpaceValue& v, const RegionalFormats& fmt) {
    return FormatFixed(v.Area, 3) + "㎡(" + FormatNumber(v.Perimeter, 0, fmt) + ")";
}

TPoint PdfAreaAnchor(const std::vector<TDPoint>& v) {
    if (v.empty()) return {};
    long double sumLength = 0;
    long double sumX = 0;
    long double sumY = 0;
    // Averages the side midpoints weighted by length; no closing side is added.
    for (size_t j = 0; j + 1 < v.size(); ++j) {
        const long double l = Distance(v[j], v[j + 1]);
        sumLength += l;
        sumX += l * (v[j].x + v[j + 1].x) / 2;
        sumY += l * (v[j].y + v[j + 1].y) / 2;
    }
    // All points coincide, so there is no length to divide by.
    if (sumLength == 0) return {RoundToInt(v[0].x), RoundToInt(v[0].y)};
    return {RoundToInt(sumX / sumLength), RoundToInt(sumY / sumLength)};
}

int PdfTextBytes(const std::string& utf8) { return static_cast<int>(Utf8ToCp932(utf8).size()); }

}  // namespace vmd
