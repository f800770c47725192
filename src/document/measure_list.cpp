/*
 * Turns the distances and areas of the current plane into list rows, and those rows into cell
 * texts, sort numbers and tab-separated tables. MeasureRows first has MeasureValues lay out the
 * rows, then, when sigma is above zero, has ListedSpreads add the ±; the order matters because
 * Fill reads each row's kind and index to find its item. MeasureColumns ties a header to the
 * functions that write its cells and give its sort numbers. The header line and the data lines
 * both walk that one table, so their cells stay aligned.
 */
#include "document/measure_list.h"

#include <cmath>

#include "document/listed_spreads.h"
#include "geometry/checked.h"

namespace vmd {

namespace {

// No decimals in either form: with Japanese formats 1234.4 gives "1234" when plain and "1,234㎜"
// when shown.
std::string Millimetres(long double v, const RegionalFormats& fmt, bool plain) {
    return plain ? FormatFixed(v, 0) : FormatNumber(v, 0, fmt) + "㎜";
}

std::string KindText(const MeasureRow& r, const RegionalFormats&, bool) {
    switch (r.kind) {
        case MeasureKind::Distance: return "距離";
        case MeasureKind::AddedArea: return "面積(加算)";
        case MeasureKind::SubtractedArea: return "面積(減算)";
    }
    // Reached only by a kind outside the enumeration; the cell then stays blank.
    return {};
}

std::string NumberText(const MeasureRow& r, const RegionalFormats&, bool) { return std::to_string(r.index); }

std::string GroupText(const MeasureRow& r, const RegionalFormats&, bool) { return std::to_string(r.group); }

std::string NameText(const MeasureRow& r, const RegionalFormats&, bool) { return r.name; }

std::string ValueText(const MeasureRow& r, const RegionalFormats& fmt, bool plain) {
    if (r.isDistance()) return Millimetres(r.value, fmt, plain);
    return FormatFixed(r.value, 3) + (plain ? "" : "㎡");
}

// A distance has no perimeter, so its cell is blank rather than 0.
std::string PerimeterText(const MeasureRow& r, const RegionalFormats& fmt, bool plain) {
    return r.isDistance() ? std::string() : Millimetres(r.perimeter, fmt, plain);
}

std::string ChainText(const MeasureRow& r, const RegionalFormats& fmt, bool plain) {
    return r.inChain ? Millimetres(r.chainTotal, fmt, plain) : std::string();
}

std::string CorrectedText(const MeasureRow& r, const RegionalFormats&, bool) { return r.corrected ? "遠近補正" : ""; }

// As the area's label on the picture writes the slant.
std::string SlantText(const MeasureRow& r, const RegionalFormats&, bool) {
    // One slant that is not zero is enough to write both, so 30 and 0 give V30ﾟ H0ﾟ.
    if (r.isDistance() || (r.slantV == 0 && r.slantH == 0)) return {};
    return "V" + FormatGeneral(r.slantV) + "ﾟ H" + FormatGeneral(r.slantH) + "ﾟ";
}

std::string SpreadText(const MeasureRow& r, const RegionalFormats& fmt, bool plain) {
    // A negative spread marks one that was not computed and must not appear as a number.
    if (r.spread < 0) return {};
    if (std::isinf(r.spread)) return "∞";
    if (r.isDistance()) return Millimetres(r.spread, fmt, plain);
    return FormatFixed(r.spread, 3) + (plain ? "" : "㎡");
}

double IndexNumber(const MeasureRow& r) { return r.index; }
double GroupNumber(const MeasureRow& r) { return r.group; }
double ValueNumber(const MeasureRow& r) { return r.value; }
// Rows whose cell is blank sort as 0 here, and so do distances outside a chain in ChainNumber.
double PerimeterNumber(const MeasureRow& r) { return r.isDistance() ? 0 : r.perimeter; }
double ChainNumber(const MeasureRow& r) { return r.inChain ? static_cast<double>(r.chainTotal) : 0; }
// Unformatted on purpose of sorting: -1 puts uncomputed rows below the computed ones, and infinity
// goes above them all.
double SpreadNumber(const MeasureRow& r) { return r.spread; }

// Any Add other than 1 counts as subtracted.
MeasureKind AreaKind(const TSpace& s) { return s.Add == 1 ? MeasureKind::AddedArea : MeasureKind::SubtractedArea; }

// Fills everything but the spread. The plane's lists count from 1 while rows count from 0, so `at`
// runs on through both loops: with 4 distances, area 1 lands in rows[4].
void MeasureValues(const MeasureContext& m, std::vector<MeasureRow>& rows) {
    const TPlane& plane = m.plane;
    rows.resize(static_cast<size_t>(plane.DistanceCount) + static_cast<size_t>(plane.SpaceCount));
    std::vector<TDistanceValue> lengths;
    // All lengths are worked out in one call before the loop, whereas each area gets its own
    // CalcuSpace call.
    CalcuAllDistances(m, lengths);
    size_t at = 0;
    for (int32_t i = 1; i <= plane.DistanceCount; ++i) {
        const TDistance& d = At(plane.DistanceList, i);
        const TDistanceValue& v = At(lengths, i);
        MeasureRow& r = rows[at++];
        // The storage is reused, so without this reset a row could keep the name, slant or spread
        // of the item it held before.
        r = MeasureRow{};
        r.index = i;
        r.group = d.Group;
        r.value = v.Length;
        // A link on either side is enough, so the first and last distances of a chain count too.
        r.inChain = d.Prev != 0 || d.Next != 0;
        r.chainTotal = ChainTotal(v);
        r.corrected = CorrectionInForce(plane, m.cross, d.CorrectionOn);
    }
    for (int32_t i = 1; i <= plane.SpaceCount; ++i) {
        const TSpace& s = At(plane.SpaceList, i);
        TSpaceValue v;
        CalcuSpace(m, i, v);
        MeasureRow& r = rows[at++];
        r = MeasureRow{};
        r.kind = AreaKind(s);
        r.index = i;
        r.group = s.Group;
        r.name = s.Name;
        r.value = v.Area;
        r.perimeter = v.Perimeter;
        r.corrected = CorrectionInForce(plane, m.cross, s.CorrectionOn);
        r.slantV = s.SlantV;
        r.slantH = s.SlantH;
    }
}

}  // namespace

void MeasureRows(const MeasureContext& m, std::vector<MeasureRow>& rows, double sigma, ListedSpreads& spreads) {
    MeasureValues(m, rows);
    // With sigma at 0 the rows keep the -1 that MeasureValues gave them, and `spreads` is left
    // untouched.
    if (sigma > 0) spreads.Fill(m, sigma, rows);
}

void MeasureRows(const MeasureContext& m, std::vector<MeasureRow>& rows, double sigma) {
    // Nothing is kept after this call, so each spread is worked out anew; a list refreshed often
    // should use the overload that takes `spreads`.
    ListedSpreads spreads;
    MeasureRows(m, rows, sigma, spreads);
}

std::vector<MeasureRow> MeasureRows(const MeasureContext& m, double sigma) {
    std::vector<MeasureRow> rows;
    MeasureRows(m, rows, sigma);
    return rows;
}

const std::vector<MeasureColumn>& MeasureColumns() {
    // The order here is the order of cells in a copied line. The tests pick columns by position,
    // so an entry put in the middle shifts their indices.
    static const std::vector<MeasureColumn> columns = {
        {"種類", KindText, false, nullptr},
        {"No.", NumberText, true, IndexNumber},
        {"グループ", GroupText, true, GroupNumber},
        {"名称", NameText, false, nullptr},
        {"長さ／面積", ValueText, true, ValueNumber, "㎜／㎡", true},
        {"周長", PerimeterText, true, PerimeterNumber, "㎜"},
        {"連続合計", ChainText, true, ChainNumber, "㎜"},
        {"補正", CorrectedText, false, nullptr},
        {"傾斜", SlantText, false, nullptr},
        {"±(95%)", SpreadText, true, SpreadNumber, "㎜／㎡", true},
    };
    return columns;
}

int SortKindOf(const MeasureRow& row) { return row.isDistance() ? 0 : 1; }

std::string MeasureRowsAsTabText(const std::vector<const MeasureRow*>& rows, const RegionalFormats& fmt) {
    std::string out;
    const std::vector<MeasureColumn>& columns = MeasureColumns();
    for (const MeasureRow* row : rows) {
        for (size_t c = 0; c < columns.size(); ++c) {
            // The tab goes before each cell but the first, even a blank one, so ten columns give
            // nine tabs in a line.
            if (c > 0) out += '\t';
            out += columns[c].text(*row, fmt, true);
        }
        out += '\n';
    }
    return out;
}

std::string MeasureHeaderAsTabText() {
    std::string out;
    const std::vector<MeasureColumn>& columns = MeasureColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) out += '\t';
        out += columns[c].header;
        if (columns[c].unit) out += std::string("[") + columns[c].unit + "]";
    }
    return out + '\n';
}

std::string MeasureTableAsTabText(const std::vector<const MeasureRow*>& rows, const RegionalFormats& fmt) {
    return MeasureHeaderAsTabText() + MeasureRowsAsTabText(rows, fmt);
}

}  // namespace vmd
