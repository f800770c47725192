#include "output/dxf_export.h"

#include <gtest/gtest.h>

#include "geometry/errors.h"
#include "output/dxf_test_support.h"
#include "output/export_test_scene.h"

namespace vmd {
namespace {

using dxf_test::Entity;
using dxf_test::OfType;
using dxf_test::PolylineVertices;
using dxf_test::Section;
using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;

void AddDistance(Document& doc, TDPoint a, TDPoint b, int32_t group = 0, bool continuous = false) {
    doc.CurrentGroup = group;
    doc.AddDistance(ImageOf(a.x, a.y), ImageOf(b.x, b.y), continuous);
}

// (kind, layer) of every entity, texts with their text: what a CAD user sees per layer.
std::vector<std::string> Summary(const std::string& bytes) {
    std::vector<std::string> out;
    for (const Entity& e : Section(bytes, "ENTITIES")) {
        if (e.type == "VERTEX" || e.type == "SEQEND") continue;
        out.push_back(e.type + " " + e.layer() + (e.type == "TEXT" ? " " + e.get(1) : ""));
    }
    return out;
}

std::vector<std::string> Layers(const std::string& bytes) {
    std::vector<std::string> out;
    for (const Entity& e : OfType(Section(bytes, "TABLES"), "LAYER")) out.push_back(e.get(2) + " " + e.get(62));
    return out;
}

// Groups 0, 1 and 3: a chain of two distances, an added and a subtracted area with names,
// a stand-alone distance.
Document ThreeGroups() {
    Document doc = GridDocument();
    AddDistance(doc, {0, 0}, {1000, 0}, 0, true);
    AddDistance(doc, {1000, 0}, {1000, -500}, 0);
    doc.DropPendingLink();
    AddArea(doc, {{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "外壁", 1);
    AddArea(doc, {{0, 400}, {500, 400}, {500, 800}}, false, "窓", 1);
    AddDistance(doc, {-600, -450}, {600, 450}, 3);
    return doc;
}

TEST(DxfExport, EachGroupAndKindHasItsLayerAndOnlyUsedLayersAreListed) {
    const Document doc = ThreeGroups();
    const std::string all = DxfExportBytes(doc.measure());
    EXPECT_EQ(Layers(all), (std::vector<std::string>{"0 7", "REFERENCE 7", "GROUP0_DISTANCE 3", "GROUP0_TEXT 7",
                                                      "GROUP1_AREA_ADD 5", "GROUP1_AREA_SUB 1", "GROUP1_TEXT 7",
                                                      "GROUP3_DISTANCE 3", "GROUP3_TEXT 7"}));
    EXPECT_EQ(Summary(all), (std::vector<std::string>{
                                "POLYLINE REFERENCE",
                                "LINE GROUP0_DISTANCE",
                                "LINE GROUP0_DISTANCE",
                                "LINE GROUP3_DISTANCE",
                                "POLYLINE GROUP1_AREA_ADD",
                                "POLYLINE GROUP1_AREA_SUB",
                                "TEXT REFERENCE 基準矩形 W1024 H1024",
                                "TEXT GROUP0_TEXT 1000",
                                "TEXT GROUP0_TEXT 500(1500)",
                                "TEXT GROUP3_TEXT 1500",
                                "TEXT GROUP1_TEXT 2.000㎡(6000)",
                                "TEXT GROUP1_TEXT 外壁",
                                "TEXT GROUP1_TEXT 0.100㎡(1540)",
                                "TEXT GROUP1_TEXT 窓",
                            }));

    // One group: the reference and that group's layers only.
    const std::string one = DxfExportBytes(doc.measure(), 1);
    EXPECT_EQ(Layers(one), (std::vector<std::string>{"0 7", "REFERENCE 7", "GROUP1_AREA_ADD 5", "GROUP1_AREA_SUB 1",
                                                      "GROUP1_TEXT 7"}));
    EXPECT_EQ(Summary(one).size(), 8u);
    EXPECT_EQ(Summary(DxfExportBytes(doc.measure(), 5)),
              (std::vector<std::string>{"POLYLINE REFERENCE", "TEXT REFERENCE 基準矩形 W1024 H1024"}));
}

// The plane's real millimetres, origin at the centre of the measurement base, y up: the
// same numbers the JSON file gives for the points.
TEST(DxfExport, CoordinatesAreTheRealPointsAndAreasAreStretchedBySlant) {
    Document doc = GridDocument();
    AddDistance(doc, {-600, -450}, {600, 450});
    AddArea(doc, {{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "");
    doc.Plane.SpaceList[1].SlantH = 60;  // x doubles
    const std::string bytes = DxfExportBytes(doc.measure());
    const std::vector<Entity> entities = Section(bytes, "ENTITIES");

    const Entity line = OfType(entities, "LINE").at(0);
    EXPECT_EQ(line.point(10), (TDPoint{-600, -450}));
    EXPECT_EQ(line.point(11), (TDPoint{600, 450}));

    const auto polylines = PolylineVertices(entities);
    ASSERT_EQ(polylines.size(), 2u);
    // The reference rectangle's corners go through the same map as every point, flooring
    // to the grid's step included: the fourth lands half a step out.
    EXPECT_EQ(polylines[0], (std::vector<TDPoint>{{-512, 512}, {512, 512}, {512, -512}, {-512.5, -512}}));
    EXPECT_EQ(polylines[1], (std::vector<TDPoint>{{-1000, 200}, {3000, 200}, {3000, 1200}, {-1000, 1200}}))
        << "four vertices: the closing one is the polyline's closed flag";
    for (const Entity& p : OfType(entities, "POLYLINE")) EXPECT_EQ(p.get(70), "1");

    // Texts: a fiftieth of the drawing's larger side (the area, 4000 mm wide), the distance's
    // turned along it and lifted a quarter of its height off its middle.
    const std::vector<Entity> texts = OfType(entities, "TEXT");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].get(1), "1500");
    EXPECT_EQ(texts[1].get(40), "80.0");
    EXPECT_NEAR(texts[1].number(50), 36.8699, 1e-4);
    EXPECT_EQ(texts[1].get(73), "1") << "bottom centre";
    EXPECT_NEAR(texts[1].point(11).x, -0.6 * 20, 1e-6);
    EXPECT_NEAR(texts[1].point(11).y, 0.8 * 20, 1e-6);
    EXPECT_EQ(texts[2].get(1), "4.000㎡(10000) V0° H60°");
    EXPECT_EQ(texts[2].get(73), "2") << "middle centre";
    EXPECT_EQ(texts[2].point(11), (TDPoint{1000, 700})) << "the middle of the outline's edges";
}

TEST(DxfExport, ANameCannotBreakTheFile) {
    Document doc = GridDocument();
    AddArea(doc, {{0, 0}, {100, 0}, {100, 100}}, true, "a\n  0\nEOF %%d");
    const std::vector<Entity> texts = OfType(Section(DxfExportBytes(doc.measure()), "ENTITIES"), "TEXT");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].get(1), "a   0 EOF %%%%%%d");
}

TEST(DxfExport, NoReferenceRectangleNoFile) {
    const Document doc;
    EXPECT_THROW(DxfExportBytes(doc.measure()), GeometryError);
}

}  // namespace
}  // namespace vmd
