/*
 * Checks the text a DxfWriter produces against expected files and values worked out by hand. The
 * first test fills one writer with a layer, a line, a polyline and a text, takes its bytes once
 * and compares the whole file, so a missing, extra or reordered group fails it. The other tests
 * feed tables of cases straight to DxfNumber, DxfTextValue and DxfUpright, the helpers the writer
 * passes its coordinates, names and angles through.
 */
#include "output/dxf_writer.h"

#include <gtest/gtest.h>

#include "document/cp932.h"

namespace vmd {
namespace {

// Each argument becomes one line ending in CR LF, so a group takes two arguments: the code, padded
// to three columns, and its value.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// A line, a closed triangle and a turned text on one layer, worked out by hand from the
// R12 reference: every group and its order.
TEST(DxfWriter, SmallDrawingIsWrittenGroupByGroup) {
    DxfWriter w;
    w.addLayer("WALL", 5);
    w.line("WALL", {0, 0}, {3, 4});
    // Three vertices are enough for a closed triangle: the flag closes it, and the first corner is
    // not repeated.
    w.polyline("WALL", {{0, 0}, {4, 0}, {4, 3.25}}, true);
    // A line running down to the left at 210 degrees: the text is turned to 30.
    w.text("WALL", {2, -1.5}, 0.5, 210, DxfTextAnchor::BottomCentre, "壁 50%");

    // The extents come from three entities: x runs from 0 to 4, the lowest y is the text's point
    // at -1.5, and the highest is the line's end at 4, above the triangle's 3.25.
    const std::string header = Lines({
        "  0", "SECTION", "  2", "HEADER",
        "  9", "$ACADVER", "  1", "AC1009",
        "  9", "$DWGCODEPAGE", "  3", "ANSI_932",
        "  9", "$INSBASE", " 10", "0.0", " 20", "0.0", " 30", "0.0",
        "  9", "$EXTMIN", " 10", "0.0", " 20", "-1.5", " 30", "0.0",
        "  9", "$EXTMAX", " 10", "4.0", " 20", "4.0", " 30", "0.0",
        "  9", "$INSUNITS", " 70", "4",
        "  0", "ENDSEC",
    });
    // The layer table counts 2 although the test adds one layer, because the writer puts layer "0"
    // in front of those added. The view's centre is (0 + 4) / 2 = 2 and (-1.5 + 4) / 2 = 1.25.
    const std::string tables = Lines({
        "  0", "SECTION", "  2", "TABLES",
        // The view: centred on the extents, 1.1 times their height (5.5 > 4 / 1.5).
        "  0", "TABLE", "  2", "VPORT", " 70", "1",
        "  0", "VPORT", "  2", "*ACTIVE", " 70", "0", " 10", "0.0", " 20", "0.0", " 11", "1.0", " 21", "1.0",
        " 12", "2.0", " 22", "1.25", " 13", "0.0", " 23", "0.0", " 14", "1.0", " 24", "1.0", " 15", "10.0", " 25", "10.0",
        " 16", "0.0", " 26", "0.0", " 36", "1.0", " 17", "0.0", " 27", "0.0", " 37", "0.0",
        " 40", "6.05", " 41", "1.5", " 42", "50.0", " 43", "0.0", " 44", "0.0", " 50", "0.0", " 51", "0.0",
        " 71", "0", " 72", "100", " 73", "1", " 74", "3", " 75", "0", " 76", "0", " 77", "0", " 78", "0",
        "  0", "ENDTAB",
        "  0", "TABLE", "  2", "LTYPE", " 70", "1",
        "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "0", "  3", "Solid line", " 72", "65", " 73", "0", " 40", "0.0",
        "  0", "ENDTAB",
        "  0", "TABLE", "  2", "LAYER", " 70", "2",
        "  0", "LAYER", "  2", "0", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
        "  0", "LAYER", "  2", "WALL", " 70", "0", " 62", "5", "  6", "CONTINUOUS",
        "  0", "ENDTAB",
        "  0", "TABLE", "  2", "STYLE", " 70", "1",
        "  0", "STYLE", "  2", "STANDARD", " 70", "0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "0",
        " 42", "2.5", "  3", "txt", "  4", "extfont2.shx",
        "  0", "ENDTAB",
        "  0", "ENDSEC",
    });
    // Entities stand in the order of the calls. The POLYLINE's own point stays 0,0 whatever its
    // vertices are, and the text repeats its point under 11 and 21 because it is justified.
    const std::string entities = Lines({
        "  0", "SECTION", "  2", "ENTITIES",
        "  0", "LINE", "  8", "WALL", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "3.0", " 21", "4.0", " 31", "0.0",
        "  0", "POLYLINE", "  8", "WALL", " 66", "1", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 70", "1",
        "  0", "VERTEX", "  8", "WALL", " 10", "0.0", " 20", "0.0", " 30", "0.0",
        "  0", "VERTEX", "  8", "WALL", " 10", "4.0", " 20", "0.0", " 30", "0.0",
        "  0", "VERTEX", "  8", "WALL", " 10", "4.0", " 20", "3.25", " 30", "0.0",
        "  0", "SEQEND", "  8", "WALL",
        "  0", "TEXT", "  8", "WALL", " 10", "2.0", " 20", "-1.5", " 30", "0.0", " 40", "0.5", "  1", "壁 50%",
        " 50", "30.0", " 72", "1", " 11", "2.0", " 21", "-1.5", " 31", "0.0", " 73", "1",
        "  0", "ENDSEC",
        "  0", "EOF",
    });
    const std::string bytes = w.bytes();
    // The comparison is made in UTF-8, so the expected lines can hold the Japanese text as typed.
    EXPECT_EQ(Cp932ToUtf8(bytes), header + tables + entities);
    // Looks at the raw bytes, since the comparison above decodes them first and would not show on
    // its own which encoding was written.
    EXPECT_NE(bytes.find("\r\n\x95\xC7 50%\r\n"), std::string::npos) << "the text is in Shift-JIS";
}

TEST(DxfWriter, NumbersKeepSixDecimalsAtMost) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0.0"},          {-0.0, "0.0"},       {1024, "1024.0"},         {-512.5, "-512.5"},
        {1.0 / 3, "0.333333"}, {2.0 / 3, "0.666667"}, {-0.0000004, "0.0"}, {0.1 + 0.2, "0.3"},
        {1e9, "1000000000.0"},
    };
    // 1024 formats as 1024.000000, loses its zeros and gets one back after the point; -0.0000004
    // rounds to a negative zero, whose sign is dropped.
    for (const auto& c : cases) EXPECT_EQ(DxfNumber(c.v), c.text) << c.v;
}

// A name is one text value: a line break in it would end the value and make the rest of
// the file a run of wrong groups; "%%" would become a control code ("%%d" a degree sign).
TEST(DxfWriter, TextValuesStayOneLineAndLiteral) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"外壁 南", "外壁 南"},
        {"a\r\nb\tc\x7f", "a  b c "},
        {"50%", "50%"},
        {"%%d", "%%%%%%d"},
        {"x%%%y%", "x%%%%%%%%%y%"},
    };
    // CR and LF are replaced one by one, hence two spaces between a and b. In the last case the
    // run of three '%' becomes nine, while the single one at the end stays as it is.
    for (const auto& c : cases) EXPECT_EQ(DxfTextValue(c.in), c.out) << c.in;
}

TEST(DxfWriter, TextsAlongLinesReadFromLeftToRight) {
    const struct {
        double in, out;
    } cases[] = {{0, 0}, {45, 45}, {90, 90}, {91, -89}, {180, 0}, {-180, 0}, {210, 30}, {-90, 90}, {-91, 89}, {450, 90}};
    // 210 first becomes -150 and then, being at or below -90, 30. The range is open at -90, so -90
    // turns into 90, while 90 itself stays.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DxfUpright(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vmd
