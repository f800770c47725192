/*
 * Checks the JSON text that JsonExportBytes writes for a document's current plane. The first test
 * builds a small scene and compares nearly the whole output character by character, taking the ±
 * values from MeasureUncertainty so that the writing is tested and not the statistics. The second
 * covers the edges: no reference, empty lists, a file name that is not UTF-8 and a spread without
 * bound.
 */
#include "output/json_export.h"

#include <gtest/gtest.h>

#include "geometry/number_format.h"
#include "geometry/uncertainty.h"
#include "output/export_test_scene.h"

namespace vmd {
namespace {

using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;

TEST(JsonExportBytes, EveryItemWithItsValuesPointsAndSpread) {
    Document doc = GridDocument();  // 1 px = 5.12 mm across, 10.24 mm down
    // The quotes in the file name must come out as \" or the JSON string would end early.
    doc.ImageFileName = "/photos/wall \"A\".jpg";
    doc.AddDistance(ImageOf(0, 0), ImageOf(300, 400), false);
    doc.DropPendingLink();
    AddArea(doc, {{0, 0}, {100, 0}, {100, 50}}, false, "窓\t1", 2);
    const std::string json = JsonExportBytes(doc, 0.5);
    const MeasureUncertainty u(doc.measure(), 0.5);
    const DistanceSpread d = u.Distance(1);
    const SpaceSpread a = u.Space(1);
    TDistanceValue v;
    CalcuDistance(doc.measure(), 1, v);
    // The distance spans 300 by 400 mm, so its length is 500. It stands alone, so the chain total
    // and its ± repeat the length's. The area's points end with the first one again.
    const std::string expected =
        "{\n"
        "  \"format\": \"vermada-measurements\",\n"
        "  \"version\": 1,\n"
        "  \"picture\": \"/photos/wall \\\"A\\\".jpg\",\n"
        "  \"setting\": 1,\n"
        "  \"reference\": {\"set\": true, \"W\": 1024, \"H\": 1024, \"image\": [[100, 100], [300, 100], [300, 200], "
        "[100, 200]]},\n"
        "  \"uncertainty\": {\"pointSigma\": 0.5, \"coverage\": 0.95, \"factor\": 1.96, \"available\": true, "
        "\"gridStep\": [0.5, 0.5]},\n"
        "  \"distances\": [\n"
        "    {\"index\": 1, \"group\": 0, \"length\": 500, \"lengthPm\": " + FormatGeneral(d.Length) +
        ", \"dx\": 300, \"dxPm\": " + FormatGeneral(d.DX) + ", \"dy\": 400, \"dyPm\": " + FormatGeneral(d.DY) +
        ", \"angle\": " + FormatGeneral(v.Angle) +
        ", \"chainTotal\": 500, \"chainTotalPm\": " + FormatGeneral(d.Length) +
        ", \"prev\": 0, \"next\": 0, \"corrected\": false, \"far\": false, \"points\": [[0, 0], [300, 400]], "
        "\"image\": [[" + FormatGeneral(ImageOf(0, 0).x) + ", " + FormatGeneral(ImageOf(0, 0).y) + "], [" +
        FormatGeneral(ImageOf(300, 400).x) + ", " + FormatGeneral(ImageOf(300, 400).y) + "]]}\n"
        "  ],\n"
        "  \"areas\": [\n"
        "    {\"index\": 1, \"group\": 2, \"add\": false, \"name\": \"窓\\u00091\", \"area\": 0.0025, \"areaPm\": " +
        FormatGeneral(a.Area) + ", \"perimeter\": " + std::string("261.8034") +
        ", \"perimeterPm\": " + FormatGeneral(a.Perimeter) +
        ", \"slantV\": 0, \"slantH\": 0, \"corrected\": false, \"far\": false, "
        "\"points\": [[0, 0], [100, 0], [100, 50], [0, 0]], \"image\": [";
    ASSERT_EQ(json.substr(0, expected.size()), expected) << json;
    // The area's image coordinates are not compared, only the nine closing characters after them.
    EXPECT_EQ(json.substr(json.size() - 9), "]}\n  ]\n}\n");
    // Spreads of zero on both sides would also match above, so they are ruled out here.
    EXPECT_GT(d.Length, 1);
    EXPECT_GT(a.Area, 0);
}

TEST(JsonExportBytes, EmptyListsAndAnUnboundedSpreadAreValidJson) {
    Document doc;  // no reference at all
    // The lone byte E9 must come out as U+FFFD (EF BF BD), which keeps the output valid UTF-8.
    doc.ImageFileName = std::string("caf\xE9.jpg");  // Latin-1, not UTF-8
    doc.AddDistance({10, 10}, {20, 20}, false);
    doc.DropPendingLink();
    std::string json = JsonExportBytes(doc, 0.5);
    EXPECT_NE(json.find("\"picture\": \"caf\xEF\xBF\xBD.jpg\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"set\": false"), std::string::npos);
    EXPECT_NE(json.find("\"available\": false, \"gridStep\": [0, 0]"), std::string::npos);
    EXPECT_NE(json.find("\"areas\": []\n}"), std::string::npos) << json;

    // A point beyond the horizon of a perspective plane: its ± has no bound.
    Document far = GridDocument();
    // Entry 0 is unused. The top and bottom sides close in by 0.1 px per px each from 100 px
    // apart, so they meet at x = 600; the end point at x = 5000 lies beyond that.
    const TDPoint corners[5] = {{}, {100, 100}, {300, 120}, {300, 180}, {100, 200}};  // right side far away
    ASSERT_TRUE(far.SetReferenceRectangle(corners));
    far.AddDistance({200, 150}, {5000, 150}, false);
    far.DropPendingLink();
    json = JsonExportBytes(far, 0.5);
    // JSON has no number for infinity, so null stands in.
    EXPECT_NE(json.find("\"lengthPm\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"distances\": [\n"), std::string::npos);
    EXPECT_NE(json.find("\"areas\": []"), std::string::npos);
}

}  // namespace
}  // namespace vmd
