#include "output/dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/cp932.h"
#include "geometry/number_format.h"

namespace vmd {

namespace {

const char* const kLineEnd = "\r\n";

// A group: its code right-aligned in three columns, as AutoCAD writes it, then its value.
std::string Group(int code, const std::string& value) {
    char head[8];
    std::snprintf(head, sizeof head, "%3d", code);
    return head + std::string(kLineEnd) + value + kLineEnd;
}

std::string Group(int code, int value) { return Group(code, std::to_string(value)); }

std::string Point(int code, TDPoint p) {
    return Group(code, DxfNumber(p.x)) + Group(code + 10, DxfNumber(p.y)) + Group(code + 20, "0.0");
}

std::string HeaderPoint(const char* name, TDPoint p) { return Group(9, name) + Point(10, p); }

// The view a reader opens the drawing in: centred on the extents, a tenth larger than
// they are, in a window of 3 : 2. Without it a reader opens at the origin at its own
// scale, where a wall measured in millimetres is a few stray lines.
std::string ActiveView(TDPoint min, TDPoint max) {
    constexpr double kAspect = 1.5;
    const double height = std::max(1.0, 1.1 * std::max(max.y - min.y, (max.x - min.x) / kAspect));
    std::string v = Group(0, "TABLE") + Group(2, "VPORT") + Group(70, 1);
    v += Group(0, "VPORT") + Group(2, "*ACTIVE") + Group(70, 0);
    v += Group(10, "0.0") + Group(20, "0.0") + Group(11, "1.0") + Group(21, "1.0");  // the whole screen
    v += Group(12, DxfNumber((min.x + max.x) / 2)) + Group(22, DxfNumber((min.y + max.y) / 2));
    v += Group(13, "0.0") + Group(23, "0.0") + Group(14, "1.0") + Group(24, "1.0") + Group(15, "10.0") +
         Group(25, "10.0") + Group(16, "0.0") + Group(26, "0.0") + Group(36, "1.0") + Group(17, "0.0") +
         Group(27, "0.0") + Group(37, "0.0");
    v += Group(40, DxfNumber(height)) + Group(41, "1.5") + Group(42, "50.0") + Group(43, "0.0") + Group(44, "0.0") +
         Group(50, "0.0") + Group(51, "0.0");
    v += Group(71, 0) + Group(72, 100) + Group(73, 1) + Group(74, 3) + Group(75, 0) + Group(76, 0) + Group(77, 0) +
         Group(78, 0);
    return v + Group(0, "ENDTAB");
}

std::string Tables(TDPoint min, TDPoint max, const std::vector<std::pair<std::string, int>>& layers) {
    std::string t = Group(0, "SECTION") + Group(2, "TABLES") + ActiveView(min, max);
    t += Group(0, "TABLE") + Group(2, "LTYPE") + Group(70, 1);
    t += Group(0, "LTYPE") + Group(2, "CONTINUOUS") + Group(70, 0) + Group(3, "Solid line") + Group(72, 65) +
         Group(73, 0) + Group(40, "0.0");
    t += Group(0, "ENDTAB");
    t += Group(0, "TABLE") + Group(2, "LAYER") + Group(70, static_cast<int>(layers.size()));
    for (const auto& [name, colour] : layers)
        t += Group(0, "LAYER") + Group(2, name) + Group(70, 0) + Group(62, colour) + Group(6, "CONTINUOUS");
    t += Group(0, "ENDTAB");
    // The big font is the one Japanese AutoCAD shapes its two-byte characters with; readers
    // with fonts of their own (TrueType, their own vector fonts) substitute theirs.
    t += Group(0, "TABLE") + Group(2, "STYLE") + Group(70, 1);
    t += Group(0, "STYLE") + Group(2, "STANDARD") + Group(70, 0) + Group(40, "0.0") + Group(41, "1.0") +
         Group(50, "0.0") + Group(71, 0) + Group(42, "2.5") + Group(3, "txt") + Group(4, "extfont2.shx");
    t += Group(0, "ENDTAB");
    return t + Group(0, "ENDSEC");
}

}  // namespace

double DxfUpright(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    if (a > 90) a -= 180;
    if (a <= -90) a += 180;
    return a == 0 ? 0 : a;  // no "-0.0"
}

std::string DxfNumber(double v) {
    std::string s = FormatFixed(v, 6);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s += '0';
    return s == "-0.0" ? "0.0" : s;
}

std::string DxfTextValue(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '%') {
            size_t run = 0;
            while (i + run < utf8.size() && utf8[i + run] == '%') ++run;
            for (size_t k = 0; k < run; ++k) out += run > 1 ? "%%%" : "%";
            i += run;
            continue;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
        ++i;
    }
    return out;
}

void DxfWriter::addLayer(const std::string& name, int colour) { layers_.push_back({name, colour}); }

void DxfWriter::widen(TDPoint p) {
    if (empty_) {
        min_ = max_ = p;
        empty_ = false;
        return;
    }
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
}

void DxfWriter::line(const std::string& layer, TDPoint a, TDPoint b) {
    widen(a);
    widen(b);
    entities_ += Group(0, "LINE") + Group(8, layer) + Point(10, a) + Point(11, b);
}

void DxfWriter::polyline(const std::string& layer, const std::vector<TDPoint>& vertices, bool closed) {
    // "Vertices follow" (66) and a first point that R12 polylines carry for their elevation.
    entities_ += Group(0, "POLYLINE") + Group(8, layer) + Group(66, 1) + Point(10, {0, 0}) + Group(70, closed ? 1 : 0);
    for (const TDPoint& v : vertices) {
        widen(v);
        entities_ += Group(0, "VERTEX") + Group(8, layer) + Point(10, v);
    }
    entities_ += Group(0, "SEQEND") + Group(8, layer);
}

void DxfWriter::text(const std::string& layer, TDPoint at, double height, double rotation, DxfTextAnchor anchor,
                     const std::string& utf8) {
    widen(at);
    const double angle = DxfUpright(rotation);
    entities_ += Group(0, "TEXT") + Group(8, layer) + Point(10, at) + Group(40, DxfNumber(height)) +
                 Group(1, DxfTextValue(utf8));
    if (angle != 0) entities_ += Group(50, DxfNumber(angle));
    // Centred (72 = 1) on the alignment point, which readers take instead of the first
    // point once a justification is given; vertically at the bottom (1) or the middle (2).
    entities_ += Group(72, 1) + Point(11, at) + Group(73, anchor == DxfTextAnchor::BottomCentre ? 1 : 2);
}

std::string DxfWriter::bytes() const {
    std::string out = Group(0, "SECTION") + Group(2, "HEADER");
    out += Group(9, "$ACADVER") + Group(1, "AC1009");
    out += Group(9, "$DWGCODEPAGE") + Group(3, "ANSI_932");
    out += HeaderPoint("$INSBASE", {0, 0});
    out += HeaderPoint("$EXTMIN", min_);
    out += HeaderPoint("$EXTMAX", max_);
    // Millimetres, for the readers that look for the drawing's unit.
    out += Group(9, "$INSUNITS") + Group(70, 4);
    out += Group(0, "ENDSEC");
    std::vector<std::pair<std::string, int>> layers = {{"0", 7}};
    for (const Layer& l : layers_) layers.emplace_back(l.name, l.colour);
    out += Tables(min_, max_, layers);
    out += Group(0, "SECTION") + Group(2, "ENTITIES") + entities_ + Group(0, "ENDSEC");
    out += Group(0, "EOF");
    return Utf8ToCp932(out);
}

}  // namespace vmd
