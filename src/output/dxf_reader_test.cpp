// The DXF file as a reader we did not write sees it: ezdxf (Debian's python3-ezdxf) reads
// it, audits it and measures its entities, and what it measures must be the program's
// values. Skipped, saying so, where python3-ezdxf is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unistd.h>

#include "document/document.h"
#include "geometry/ufunc.h"
#include "output/dxf_export.h"
#include "output/pdf_test_support.h"

namespace vmd {
namespace {

using pdf_test::Quote;
using pdf_test::RunTool;
using pdf_test::TempDir;
using pdf_test::WriteBytes;

constexpr int kNoEzdxf = 3;  // the script's exit status when ezdxf cannot be imported

// Debian's interpreter first: the package installs ezdxf for it, and a python3 earlier on
// the PATH (a virtual environment, pyenv) may not see it.
std::string Python() { return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

struct Measured {
    std::vector<std::string> lines;  // ezdxf's report, one entity a line
    std::vector<std::vector<std::string>> of(const std::string& kind) const {
        std::vector<std::vector<std::string>> out;
        for (const std::string& l : lines) {
            std::istringstream in(l);
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            if (!words.empty() && words[0] == kind) out.push_back(words);
        }
        return out;
    }
};

// The wall of the sample picture: its door (900 x 1800 mm) seen at an angle as the
// reference, with distances and areas in three groups, a chain, a slant and Japanese names.
Document WallDocument() {
    Document doc;
    doc.WidthText = "900";
    doc.HeightText = "1800";
    const TDPoint door[5] = {{}, {585, 477}, {869, 501}, {869, 993}, {581, 1025}};
    EXPECT_TRUE(doc.SetReferenceRectangle(door));
    doc.AddDistance({1232, 531}, {1456, 549}, true);
    doc.AddDistance({1456, 549}, {1459, 758}, true);
    doc.AddDistance({1459, 758}, {1235, 764}, false);
    doc.CurrentGroup = 2;
    doc.AddDistance({300.25, 1100.5}, {1700.75, 1050.125}, false);
    doc.AddDistance({900, 700}, {900.5, 700.25}, false);  // shorter than a millimetre or so
    doc.CurrentGroup = 0;
    doc.AddSpace({{620, 560}, {830, 570}, {830, 950}, {620, 975}, {620, 560}}, true, "玄関ドア");
    doc.AddSpace({{1232, 531}, {1456, 549}, {1459, 758}, {1235, 764}, {1232, 531}}, false, "窓・東");
    doc.CurrentGroup = 5;
    doc.AddSpace({{200, 300}, {1800, 250}, {1750, 1200}, {1000, 1300}, {250, 1150}, {200, 300}}, true, "屋根");
    doc.Plane.SpaceList[3].SlantV = 35;
    doc.Plane.SpaceList[3].SlantH = -12.5;
    return doc;
}

TEST(DxfReader, EzdxfReadsAuditsAndMeasuresTheProgramsValues) {
    const Document doc = WallDocument();
    const MeasureContext m = doc.measure();
    TempDir dir;
    const std::string file = dir / "wall.dxf";
    WriteBytes(file, DxfExportBytes(m));
    const auto run =
        RunTool(dir, Python() + " " + Quote(VMD_SOURCE_DIR "/src/output/dxf_measure.py") + " " + Quote(file));
    if (run.exitCode == kNoEzdxf) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps installs it)";
    ASSERT_EQ(run.exitCode, 0) << run.out;
    Measured got;
    std::istringstream in(run.out);
    for (std::string l; std::getline(in, l);) got.lines.push_back(l);

    ASSERT_EQ(got.of("version").size(), 1u) << run.out;
    EXPECT_EQ(got.of("version")[0], (std::vector<std::string>{"version", "AC1009", "ANSI_932", "cp932"}));
    ASSERT_EQ(got.of("audit").size(), 1u);
    EXPECT_EQ(got.of("audit")[0], (std::vector<std::string>{"audit", "0", "0"})) << run.out;
    EXPECT_TRUE(got.of("OTHER").empty()) << run.out;

    // Every distance, in order: the length to a thousandth of a millimetre.
    const auto lines = got.of("LINE");
    ASSERT_EQ(lines.size(), static_cast<size_t>(doc.Plane.DistanceCount));
    for (int32_t i = 1; i <= doc.Plane.DistanceCount; ++i) {
        TDistanceValue v;
        CalcuDistance(m, i, v);
        const auto& l = lines[static_cast<size_t>(i - 1)];
        EXPECT_EQ(l[1], DxfDistanceLayer(doc.Plane.DistanceList[i].Group));
        EXPECT_NEAR(std::stod(l[2]), v.Length, 0.001) << "distance " << i;
    }

    // The reference rectangle, then every area: the area as the program rounds it (m², four
    // decimals) and the perimeter to a thousandth of a millimetre.
    const auto polylines = got.of("POLYLINE");
    ASSERT_EQ(polylines.size(), static_cast<size_t>(doc.Plane.SpaceCount) + 1);
    EXPECT_EQ(polylines[0][1], "REFERENCE");
    EXPECT_NEAR(std::stod(polylines[0][5]), 2 * (900 + 1800), 4) << "the reference's sides, to the grid's step";
    for (int32_t i = 1; i <= doc.Plane.SpaceCount; ++i) {
        const TSpace& s = doc.Plane.SpaceList[i];
        TSpaceValue v;
        CalcuSpace(m, i, v);
        const auto& p = polylines[static_cast<size_t>(i)];
        SCOPED_TRACE("area " + std::to_string(i));
        EXPECT_EQ(p[1], DxfAreaLayer(s.Group, s.Add == 1));
        EXPECT_EQ(p[2], "1") << "closed";
        EXPECT_EQ(std::stoi(p[3]), s.Count - 1);
        EXPECT_EQ(RoundTo4Decimals(std::stod(p[4]) / 1e6), v.Area);
        EXPECT_NEAR(std::stod(p[5]), v.Perimeter, 0.001);
    }

    // The names come back as typed: Shift-JIS under ANSI_932 is what ezdxf decodes.
    std::vector<std::string> texts;
    for (const std::string& l : got.lines)
        if (l.rfind("TEXT ", 0) == 0) texts.push_back(l.substr(l.find(' ', l.find(' ', 5) + 1) + 1));
    for (const char* name : {"玄関ドア", "窓・東", "屋根"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name << "\n" << run.out;
}

}  // namespace
}  // namespace vmd
