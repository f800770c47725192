/*
 * Compares whole SD files with expected text. The tests put areas with known real coordinates into
 * a document, export one group through doc.measure() and check header lines, vertices and shift
 * together. Text turns the CP932 result back into UTF-8 so that expectations can be written as
 * plain literals; the last test looks at the raw bytes instead.
 */
#include "output/sd_export.h"

#include <gtest/gtest.h>

#include "document/cp932.h"
#include "output/export_test_scene.h"

namespace vmd {
namespace {

using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;
using export_test::Outline;

std::string Text(const Document& doc, int32_t group = 0) { return Cp932ToUtf8(SdExportBytes(doc.measure(), group)); }

TEST(SdExport, ShiftComesFromTheAddedAreasOfAllGroups) {
    struct Area {
        std::vector<TDPoint> real;
        bool add;
        const char* name;
        int32_t group;
    };
    // The least x of -500 gives a shift of 500. The least y is 200, but the search for the minimum
    // starts at 0, so y stays as it is.
    const Area wall{{{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "外壁１階南面", 0};
    // Not an added area, so its -800 leaves the shift at 500 and comes out as -800 + 500 = -300.
    const Area window{{{-800, -300}, {-600, -300}, {-600, -100}, {-800, -100}}, false, "窓,北", 0};
    // Raises the shift to 1000 and 50: the wall's corner (-500, 200) becomes (500, 250).
    const Area other{{{-1000, -50}, {0, -50}, {0, 0}}, true, "別", 1};
    const std::string wallHead = "外壁１階南面, 0, 1\r\n";
    struct Case {
        const char* what;
        std::vector<Area> areas;
        std::string file;
    } cases[] = {
        {"the only added area moves to x = 0",
         {wall},
         wallHead + "4, 0.000, 200.000, 2000.000, 200.000, 2000.000, 1200.000, 0.000, 1200.000\r\n"},
        {"a subtracted area is written with 0, shifted alike, and no part of the minimum",
         {wall, window},
         wallHead + "4, 0.000, 200.000, 2000.000, 200.000, 2000.000, 1200.000, 0.000, 1200.000\r\n" +
             "窓,北, 0, 0\r\n4, -300.000, -300.000, -100.000, -300.000, -100.000, -100.000, -300.000, -100.000\r\n"},
        {"an added area of another group moves the shift but is not written",
         {other, wall},
         wallHead + "4, 500.000, 250.000, 2500.000, 250.000, 2500.000, 1250.000, 500.000, 1250.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = GridDocument();
        for (const Area& a : c.areas) AddArea(doc, a.real, a.add, a.name, a.group);
        EXPECT_EQ(Text(doc), c.file);
    }
}

TEST(SdExport, SlantStretchesTheRealCoordinates) {
    struct Case {
        double slantV, slantH;
        std::vector<TDPoint> real;
        const char* vertices;
    } cases[] = {
        {0, 60, {{100, 0}, {300, 0}, {300, 100}, {100, 100}},
         "4, 200.000, 0.000, 600.000, 0.000, 600.000, 100.000, 200.000, 100.000"},
        {60, 0, {{100, 10}, {300, 10}, {300, 100}}, "3, 100.000, 20.000, 300.000, 20.000, 300.000, 200.000"},
        // 1 / cos 89° = 57.2987...: 100 mm become 5729.8688 mm.
        {0, 89, {{0, 0}, {100, 0}, {100, 10}}, "3, 0.000, 0.000, 5729.869, 0.000, 5729.869, 10.000"},
        // -7.5 and 0.5 mm become -429.7402 and 28.6493; 28.6493 + 429.7402 lies just above
        // 458.3895 in binary but rounds to a double below it: the extended sum decides.
        {0, 89, {{-7.5, 0}, {0.5, 0}, {0.5, 10}, {-7.5, 10}},
         "4, 0.000, 0.000, 458.390, 0.000, 458.390, 10.000, 0.000, 10.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertices);
        Document doc = GridDocument();
        AddArea(doc, c.real, true, "A");
        // The list is used from index 1. SlantV divides y by its cosine and SlantH divides x: 60°
        // has cosine 0.5, so 100 becomes 200.
        doc.Plane.SpaceList[1].SlantV = c.slantV;
        doc.Plane.SpaceList[1].SlantH = c.slantH;
        EXPECT_EQ(Text(doc), std::string("A, 0, 1\r\n") + c.vertices + "\r\n");
    }
}

TEST(SdExport, CorrectedPointsOnlyWhileTheCrossLineHolds) {
    Document doc = GridDocument();
    AddArea(doc, {{0, 0}, {100, 0}, {100, 100}}, true, "A");
    TSpace& s = doc.Plane.SpaceList[1];
    s.CorrectionOn = 1;
    // Three corners like the area itself: the export takes the vertex count from the area, not
    // from this list, which must not be shorter.
    s.CorrectedPoints = Outline({{0, 0}, {200, 0}, {200, 300}});
    doc.Cross.OtherBaseState = 1;
    doc.Cross.CrossLineSet = 1;
    EXPECT_EQ(Text(doc), "A, 0, 1\r\n3, 0.000, 0.000, 200.000, 0.000, 200.000, 300.000\r\n");
    // CorrectionOn and the corrected points stay in place; clearing this one flag is enough to
    // bring the area's own points back.
    doc.Cross.CrossLineSet = 0;
    EXPECT_EQ(Text(doc), "A, 0, 1\r\n3, 0.000, 0.000, 100.000, 0.000, 100.000, 100.000\r\n");
}

TEST(SdExport, OnlyTheSelectedGroupAndNothingForAnEmptyOne) {
    Document doc = GridDocument();
    AddArea(doc, {{0, 0}, {100, 0}, {100, 100}}, true, "", 3);
    // The export walks areas only, so a distance adds nothing to the file of any group.
    doc.AddDistance(ImageOf(0, 0), ImageOf(100, 0), false);
    EXPECT_EQ(Text(doc, 3), ", 3, 1\r\n3, 0.000, 0.000, 100.000, 0.000, 100.000, 100.000\r\n");
    EXPECT_EQ(SdExportBytes(doc.measure(), 0), "");
    EXPECT_EQ(SdExportBytes(Document().measure(), 0), "");
}

TEST(SdExport, NameBytesAreCp932) {
    Document doc = GridDocument();
    AddArea(doc, {{0, 0}, {100, 0}, {100, 100}}, true, "外壁１階南面");
    // Compared as raw bytes, since decoding could hide an error made alike in both directions. The
    // six characters of the name take two bytes each.
    EXPECT_EQ(SdExportBytes(doc.measure(), 0),
              "\x8a\x4f\x95\xc7\x82\x50\x8a\x4b\x93\xec\x96\xca, 0, 1\r\n"
              "3, 0.000, 0.000, 100.000, 0.000, 100.000, 100.000\r\n");
}

}  // namespace
}  // namespace vmd
