#pragma once
// The rows of the list of all measurements of the current plane: every distance and area
// of every group, with the values the calculation gives, and the texts of its columns as
// shown and as copied for a spreadsheet. Pure C++; the list panel shows these rows.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/measure.h"
#include "geometry/number_format.h"

namespace vmd {

enum class MeasureKind : uint8_t { Distance, AddedArea, SubtractedArea };

struct MeasureRow {
    MeasureKind kind = MeasureKind::Distance;
    int32_t index = 0;  // in DistanceList or SpaceList
    int32_t group = 0;
    std::string name;           // areas
    double value = 0;           // distance: length in mm; area: m²
    double perimeter = 0;       // areas, mm
    bool inChain = false;       // a distance of a continuous chain
    long double chainTotal = 0; // the whole chain's length, mm
    bool corrected = false;     // the perspective correction is in force
    double slantV = 0;
    double slantH = 0;
    // The 95 % half-width of the value (mm or m²) from the uncertainty of the clicks;
    // infinite beyond the plane's horizon, negative when not computed.
    double spread = -1;

    bool isDistance() const { return kind == MeasureKind::Distance; }
    friend bool operator==(const MeasureRow&, const MeasureRow&) = default;
};

// The distances in their order, then the areas in theirs; each value is what
// CalcuDistance or CalcuSpace gives for the item. With a click uncertainty `sigma`
// (picture pixels, > 0) and a usable calibration each row gets its ± too.
std::vector<MeasureRow> MeasureRows(const MeasureContext& m, double sigma = 0);
// The same into `rows`, whose storage is reused.
void MeasureRows(const MeasureContext& m, std::vector<MeasureRow>& rows, double sigma = 0);
// The same, the ± kept in `spreads` between calls: a list refreshed after every edit.
class ListedSpreads;
void MeasureRows(const MeasureContext& m, std::vector<MeasureRow>& rows, double sigma, ListedSpreads& spreads);

// One column of the list. A new column is one more entry in MeasureColumns().
struct MeasureColumn {
    const char* header;  // UTF-8
    // The cell's text: shown (numbers with the regional thousands separator and a unit)
    // or plain (numbers without separators or unit, for a spreadsheet).
    std::string (*text)(const MeasureRow& row, const RegionalFormats& fmt, bool plain);
    // What the column sorts by: numbers by value, other columns by their text.
    bool numeric;
    double (*number)(const MeasureRow& row);
    // The unit of its numbers, for the header of a copy (UTF-8; nullptr: none).
    const char* unit = nullptr;
    // Its numbers are lengths for distances and areas for areas: they sort distances and
    // areas apart, each kind by its value, since 998 mm is no more than 1.196 ㎡.
    bool kindFirst = false;
};

// What a row sorts by before its value in a column whose kinds are apart: distances
// before areas.
int SortKindOf(const MeasureRow& row);

const std::vector<MeasureColumn>& MeasureColumns();

// The rows as tab-separated plain texts, one line each ending in a line feed.
std::string MeasureRowsAsTabText(const std::vector<const MeasureRow*>& rows, const RegionalFormats& fmt);
// The column names with their units, as the first line of a table for a spreadsheet.
std::string MeasureHeaderAsTabText();
// The header line, then the rows: what a spreadsheet takes as a table.
std::string MeasureTableAsTabText(const std::vector<const MeasureRow*>& rows, const RegionalFormats& fmt);

}  // namespace vmd
