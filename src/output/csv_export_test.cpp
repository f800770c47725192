/*
 * Draws distances and areas into a document and compares the exported file with literal text. Most
 * tests read it through Text, which turns the bytes back into UTF-8; the empty document and the
 * CP932 test look at the raw bytes, so a mistake shared by both conversions would still show.
 * Coordinates are given as real millimetres, and ImageOf turns them into the picture points that
 * AddDistance takes.
 */
#include "output/csv_export.h"

#include <gtest/gtest.h>

#include "document/cp932.h"
#include "output/export_test_scene.h"

namespace vmd {
namespace {

using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;

// The file as text: CP932 back to UTF-8, CR LF kept.
std::string Text(const Document& doc, bool withNames = true) {
    return Cp932ToUtf8(CsvExportBytes(doc.measure(), withNames));
}

// The six lines a section has when nothing is stored; groups without items are listed too.
std::string EmptyGroups() { return "0, 0\r\n1, 0\r\n2, 0\r\n3, 0\r\n4, 0\r\n5, 0\r\n"; }

// With no items there is still a full skeleton: two headings, each followed by six group lines.
TEST(CsvExport, EmptyDocumentGivesTwoHeadingsAndTwelveGroupLines) {
    const Document doc;
    EXPECT_EQ(CsvExportBytes(doc.measure(), true),
              "[\x8b\x97\x97\xa3]\r\n" + EmptyGroups() + "[\x96\xca\x90\xcf]\r\n" + EmptyGroups());
}

TEST(CsvExport, DistanceLines) {
    struct Case {
        const char* what;
        std::vector<std::vector<TDPoint>> chains;  // real points; each list is one chain
        const char* lines;                        // the distance lines of group 0
    } cases[] = {
        {"stand-alone distance ends in its length", {{{-600, -450}, {600, 450}}},
         " 1500, 1200, 900, 36.870, 1500\r\n"},
        {"chain: the first ends in a comma, the last in the total", {{{0, 0}, {1000, 0}, {1000, -500}}},
         " 1000, 1000, 0, 0.000,\r\n 500, 0, 500, -90.000, 1500\r\n"},
        // 254.8764 + 48.6236 is just below 303.5 in binary: the extended sum gives 303,
        // its rounding to double would give 304. DX 24.5 is an exact half: 25.
        {"chain total from the extended sum", {{{0, 0}, {189, 171}, {213.5, 213}}},
         " 255, 189, 171, 42.138,\r\n 49, 25, 42, 59.744, 303\r\n"},
        {"two chains and a stand-alone distance", {{{0, 0}, {0, 100}}, {{0, 0}, {300, 0}, {300, 400}}, {{0, 0}, {-0.5, 0}}},
         " 100, 0, 100, 90.000, 100\r\n 300, 300, 0, 0.000,\r\n 400, 0, 400, 90.000, 700\r\n"
         " 1, 1, 0, 180.000, 1\r\n"},
    };
    // Every case starts from a fresh document, so counts and links cannot carry over from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = GridDocument();
        int count = 0;
        for (const auto& chain : c.chains) {
            for (size_t i = 0; i + 1 < chain.size(); ++i) {
                // True for all but the last segment: three points give two distances, the first
                // continuous and the second not.
                const bool continuous = i + 2 < chain.size();
                doc.AddDistance(ImageOf(chain[i].x, chain[i].y), ImageOf(chain[i + 1].x, chain[i + 1].y), continuous);
                ++count;
            }
            doc.DropPendingLink();
        }
        // All distances go into group 0, so its count is the number of segments drawn and the
        // other groups stay empty.
        EXPECT_EQ(Text(doc), "[距離]\r\n0, " + std::to_string(count) + "\r\n" + c.lines +
                                 "1, 0\r\n2, 0\r\n3, 0\r\n4, 0\r\n5, 0\r\n[面積]\r\n" + EmptyGroups());
    }
}

TEST(CsvExport, ChainInTheMiddleOfContinuousInputEndsWithItsTotal) {
    Document doc = GridDocument();
    doc.AddDistance(ImageOf(0, 0), ImageOf(1000, 0), true);
    doc.AddDistance(ImageOf(1000, 0), ImageOf(1000, -500), true);  // names a third, not yet drawn
    // Guards the setup: Next must point past the two stored distances, otherwise this would only
    // repeat the ordinary finished chain.
    ASSERT_EQ(doc.Plane.DistanceList[2].Next, 3);
    EXPECT_EQ(Text(doc), "[距離]\r\n0, 2\r\n 1000, 1000, 0, 0.000,\r\n 500, 0, 500, -90.000, 1500\r\n"
                         "1, 0\r\n2, 0\r\n3, 0\r\n4, 0\r\n5, 0\r\n[面積]\r\n" +
                             EmptyGroups());
}

// Distances take the group current when they are added, here 5, 2, 5. The file lists group 2 first
// and then both of group 5 in the order they were drawn.
TEST(CsvExport, GroupsInOrderWithTheirCountsWhateverGroupIsShown) {
    Document doc = GridDocument();
    doc.CurrentGroup = 5;
    doc.AddDistance(ImageOf(0, 0), ImageOf(0, 100), false);
    doc.CurrentGroup = 2;
    doc.AddDistance(ImageOf(0, 0), ImageOf(200, 0), false);
    doc.CurrentGroup = 5;
    doc.AddDistance(ImageOf(0, 0), ImageOf(0, -300), false);
    AddArea(doc, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, "", 4);
    doc.CurrentGroup = 0;  // the group on the screen does not limit the export
    EXPECT_EQ(Text(doc), "[距離]\r\n0, 0\r\n1, 0\r\n2, 1\r\n 200, 200, 0, 0.000, 200\r\n3, 0\r\n4, 0\r\n5, 2\r\n"
                         " 100, 0, 100, 90.000, 100\r\n 300, 0, 300, -90.000, 300\r\n"
                         "[面積]\r\n0, 0\r\n1, 0\r\n2, 0\r\n3, 0\r\n4, 1\r\n +1.000, 4000,\r\n5, 0\r\n");
}

TEST(CsvExport, AreaLinesWithAndWithoutNames) {
    Document doc = GridDocument();
    AddArea(doc, {{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "外壁１階南面");
    AddArea(doc, {{0, 0}, {500, 0}, {500, 1000}, {0, 1000}}, false, "窓,北");
    AddArea(doc, {{0, 0}, {100, 0}, {100, 100}}, true);
    const std::string head = "[距離]\r\n" + EmptyGroups() + "[面積]\r\n0, 3\r\n";
    const std::string tail = "1, 0\r\n2, 0\r\n3, 0\r\n4, 0\r\n5, 0\r\n";
    EXPECT_EQ(Text(doc, true), head + " +2.000, 6000,外壁１階南面\r\n -0.500, 3000,窓,北\r\n +0.005, 341,\r\n" + tail);
    EXPECT_EQ(Text(doc, false), head + " +2.000, 6000\r\n -0.500, 3000\r\n +0.005, 341\r\n" + tail);
}

TEST(CsvExport, NamesAreCp932AndEveryLineEndsInCrLf) {
    Document doc = GridDocument();
    AddArea(doc, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, "外壁１階南面");
    doc.AddDistance(ImageOf(0, 0), ImageOf(0, 100), false);
    const std::string bytes = CsvExportBytes(doc.measure(), true);
    // The name is matched as raw bytes together with its line end, so it must be the last thing on
    // the line.
    EXPECT_NE(bytes.find(" +1.000, 4000,\x8a\x4f\x95\xc7\x82\x50\x8a\x4b\x93\xec\x96\xca\r\n"), std::string::npos);
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Looks at every LF and requires a CR before it; the assertion on i keeps i - 1 from
        // wrapping at the first byte.
        if (bytes[i] != '\n') continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(bytes[i - 1], '\r') << "line " << lines;
        ++lines;
    }
    // Two headings, twelve group lines, one distance and one area make 16.
    EXPECT_EQ(lines, 16u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

}  // namespace
}  // namespace vmd
