// The report as readers we did not write see it: qpdf checks the file, poppler and
// MuPDF render it, pdftotext and pdffonts read its texts and fonts.
#include "output/pdf_report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "output/pdf_layout.h"
#include "output/pdf_test_support.h"

namespace vmd {
namespace {

using pdf_test::Ppm;
using pdf_test::Quote;
using pdf_test::RunTool;
using pdf_test::TempDir;

struct Picture {
    int width, height;
    std::vector<uint8_t> rgb;
    RgbView view() const { return {rgb.data(), width, height, static_cast<size_t>(width) * 3}; }
};

Picture Uniform(int w, int h, uint8_t v) { return {w, h, std::vector<uint8_t>(size_t(w) * h * 3, v)}; }

// Blocks of `block` pixels, each of its own colour.
struct BlockColor {
    uint8_t r, g, b;
};
BlockColor ColorOfBlock(int bx, int by) {
    return {uint8_t(20 + 29 * bx), uint8_t(20 + 37 * by), uint8_t(30 + (bx * 7 + by * 11) % 150)};
}
Picture Blocks(int w, int h, int block) {
    Picture p = Uniform(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BlockColor c = ColorOfBlock(x / block, y / block);
            uint8_t* px = &p.rgb[(size_t(y) * w + x) * 3];
            px[0] = c.r, px[1] = c.g, px[2] = c.b;
        }
    return p;
}

PdfReportSettings Settings() {
    PdfReportSettings s;
    s.Formats = RegionalFormats::Japanese();
    return s;
}

// Reference rectangle (100,100)-(300,100)-(300,200)-(100,200) with W 1000 and H 500:
// one image pixel is 5 mm along both axes.
Document AxisDocument() {
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "500";
    const TDPoint corners[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    return doc;
}

std::vector<TDPoint> Rectangle(TDPoint a, TDPoint c) {
    return {a, {c.x, a.y}, c, {a.x, c.y}, a};
}

// A distance of 1,500 mm, a chain of 1,000 + 2,000 + 500 mm, an added area of
// 2,000 x 1,500 mm named with brackets and a subtracted one with an ASCII name.
Document MeasuredDocument() {
    Document doc = AxisDocument();
    doc.AddDistance({110, 160}, {410, 160}, false);
    doc.AddDistance({110, 180}, {310, 180}, true);
    doc.AddDistance({310, 180}, {710, 180}, true);
    doc.AddDistance({710, 180}, {810, 180}, true);
    doc.DropPendingLink();
    doc.AddSpace(Rectangle({500, 300}, {900, 600}), true, "壁面(北)");
    doc.AddSpace(Rectangle({320, 220}, {420, 320}), false, "a(b)\\c");
    return doc;
}

struct Written {
    std::string path;
    std::string bytes;
};

Written Export(const TempDir& dir, Document& doc, const Picture& picture, const PdfReportSettings& s,
               const std::string& name = "report.pdf") {
    Written w{dir / name, {}};
    WritePdfReport(doc, picture.view(), s, w.path, nullptr);
    w.bytes = pdf_test::ReadBytes(w.path);
    return w;
}

std::string Content(const Written& w) { return pdf_test::InflateStreamAfter(w.bytes, "4 0 obj"); }

std::string Text(const TempDir& dir, const Written& w) {
    const std::string out = dir / "text.txt";
    EXPECT_EQ(RunTool(dir, "pdftotext -enc UTF-8 " + Quote(w.path) + " " + Quote(out)).exitCode, 0);
    return pdf_test::ReadBytes(out);
}

// Renders with poppler (pdftoppm) or MuPDF (mutool draw) at the resolution given.
Ppm Render(const TempDir& dir, const Written& w, bool mupdf, int dpi) {
    const std::string base = dir / (mupdf ? "mupdf" : "poppler");
    const std::string r = std::to_string(dpi);
    pdf_test::ToolRun run;
    if (mupdf) {
        // -N: no colour management. This build of mutool has none and warns about it
        // for every file, whatever the file holds.
        run = RunTool(dir, "mutool draw -q -N -r " + r + " -o " + Quote(base + ".ppm") + " " + Quote(w.path));
        EXPECT_EQ(run.out, "") << "mutool draw is not silent";
    } else {
        run = RunTool(dir, "pdftoppm -r " + r + " -singlefile " + Quote(w.path) + " " + Quote(base));
        EXPECT_EQ(run.out, "") << "pdftoppm is not silent";
    }
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return pdf_test::ReadPpm(base + ".ppm");
}

bool Near(const uint8_t* px, int r, int g, int b, int tolerance) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

// What a rendered pixel shows when the picture lies exactly in its box: paper (-1),
// one block (its number) or a mixture of blocks (-2).
int Expected(const PdfLayout& l, int pictureW, int pictureH, int block, int px, int py) {
    const int ex = px - l.x0;
    const int ey = py - (l.pageHeight - l.y0 - l.h);  // the box's top in raster rows
    if (ex < 0 || ey < 0 || ex >= l.w || ey >= l.h) return -1;
    const int64_t bx0 = int64_t(ex) * pictureW / (int64_t(l.w) * block);
    const int64_t bx1 = (int64_t(ex + 1) * pictureW - 1) / (int64_t(l.w) * block);
    const int64_t by0 = int64_t(ey) * pictureH / (int64_t(l.h) * block);
    const int64_t by1 = (int64_t(ey + 1) * pictureH - 1) / (int64_t(l.h) * block);
    if (bx0 != bx1 || by0 != by1) return -2;
    return int(by0 * 100000 + bx0);
}

// Counts the rendered pixels that do not show what they should: the colour of their
// block inside the image box, paper outside. Pixels within `margin` of a change
// (block edge or box edge) are not judged, for renderers that place an image up to a
// pixel off.
int WrongPixels(const Ppm& page, const PdfLayout& l, int pictureW, int pictureH, int block, int margin) {
    int wrong = 0;
    for (int py = 0; py < page.height; ++py) {
        for (int px = 0; px < page.width; ++px) {
            const int want = Expected(l, pictureW, pictureH, block, px, py);
            if (want == -2) continue;
            bool settled = true;
            for (int dy = -margin; dy <= margin && settled; ++dy)
                for (int dx = -margin; dx <= margin && settled; ++dx)
                    settled = Expected(l, pictureW, pictureH, block, px + dx, py + dy) == want;
            if (!settled) continue;
            const uint8_t* got = page.at(px, py);
            if (want == -1) {
                wrong += !Near(got, 255, 255, 255, 0);
            } else {
                const BlockColor c = ColorOfBlock(want % 100000, want / 100000);
                wrong += !Near(got, c.r, c.g, c.b, 2);
            }
        }
    }
    return wrong;
}

// MuPDF copies a pixel-aligned image exactly; poppler blends neighbouring rows and
// paints one column more at the right edge.
int MarginOf(bool mupdf) { return mupdf ? 0 : 1; }

TEST(PdfReport, PictureFillsItsBoxOnTheLandscapePageOnBothRenderers) {
    TempDir dir;
    Document doc;
    const Picture picture = Blocks(4000, 3000, 500);
    std::vector<int> progress;
    const std::string path = dir / "report.pdf";
    WritePdfReport(doc, picture.view(), Settings(), path, [&](int p) { progress.push_back(p); });
    const Written w{path, pdf_test::ReadBytes(path)};

    EXPECT_TRUE(pdf_test::QpdfClean(dir, w.path));
    EXPECT_NE(w.bytes.find("/MediaBox [ 0 0 842 595 ]"), std::string::npos);
    EXPECT_NE(w.bytes.find("/Width 793 /Height 595 "), std::string::npos);
    EXPECT_EQ(Content(w).rfind("q 793 0 0 595 24 0 cm /Im0 Do Q\r\n", 0), 0u);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);

    const PdfLayout l = PdfPageLayout(4000, 3000);
    for (bool mupdf : {false, true}) {
        SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
        const Ppm page = Render(dir, w, mupdf, 72);
        ASSERT_EQ(page.width, 842);
        ASSERT_EQ(page.height, 595);
        EXPECT_EQ(WrongPixels(page, l, 4000, 3000, 500, MarginOf(mupdf)), 0);
    }
    // Nothing but the report is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

TEST(PdfReport, SquareAndExtremePicturesGiveValidPages) {
    struct Case {
        int w, h, block;
        const char* mediaBox;
    };
    const Case cases[] = {
        {600, 600, 100, "/MediaBox [ 0 0 595 842 ]"},
        {1, 1, 1, "/MediaBox [ 0 0 595 842 ]"},
        {20000, 300, 100, "/MediaBox [ 0 0 842 595 ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        TempDir dir;
        Document doc = MeasuredDocument();
        const Picture picture = Blocks(c.w, c.h, c.block);
        const Written w = Export(dir, doc, picture, Settings());
        EXPECT_TRUE(pdf_test::QpdfClean(dir, w.path));
        EXPECT_NE(w.bytes.find(c.mediaBox), std::string::npos);
        const PdfLayout l = PdfPageLayout(c.w, c.h);
        // Without overlays the picture alone can be compared everywhere.
        PdfReportSettings bare = Settings();
        bare.Views = {false, false, false, false, false};
        const Written plain = Export(dir, doc, picture, bare, "plain.pdf");
        for (bool mupdf : {false, true}) {
            const Ppm page = Render(dir, plain, mupdf, 72);
            ASSERT_EQ(page.width, l.pageWidth);
            EXPECT_EQ(WrongPixels(page, l, c.w, c.h, c.block, MarginOf(mupdf)), 0) << (mupdf ? "mutool" : "pdftoppm");
            Render(dir, w, mupdf, 72);  // the page with overlays renders silently too
        }
    }
}

// The darkest pixel of a 5 x 5 neighbourhood in the wanted hue.
bool StrokeNear(const Ppm& page, double x, double y, int channel) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = int(x) + dx, py = int(y) + dy;
            if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
            const uint8_t* c = page.at(px, py);
            const int others = (c[0] + c[1] + c[2] - c[channel]) / 2;
            if (c[channel] > others + 60 || (channel == 1 && c[1] > others + 40)) return true;
        }
    return false;
}

TEST(PdfReport, OverlayStrokesLieOverTheFeaturesTheyMeasure) {
    TempDir dir;
    Document doc = MeasuredDocument();
    const Picture picture = Uniform(1000, 800, 235);
    const Written w = Export(dir, doc, picture, Settings());
    const PdfLayout l = PdfPageLayout(1000, 800);
    constexpr int kDpi = 144;
    constexpr double k = kDpi / 72.0;
    // Raster position of an image point.
    auto raster = [&](TDPoint image) {
        const TDPoint p = l.Page(image);
        return TDPoint{p.x * k, (l.pageHeight - p.y) * k};
    };
    for (bool mupdf : {false, true}) {
        SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
        const Ppm page = Render(dir, w, mupdf, kDpi);
        const TDPoint distanceMid = raster({260, 160});
        EXPECT_TRUE(StrokeNear(page, distanceMid.x, distanceMid.y, 1)) << "green distance";
        const TDPoint areaTop = raster({700, 300});
        const TDPoint areaLeft = raster({500, 450});
        EXPECT_TRUE(StrokeNear(page, areaTop.x, areaTop.y, 2)) << "blue area edge";
        EXPECT_TRUE(StrokeNear(page, areaLeft.x, areaLeft.y, 2)) << "blue area edge";
        const TDPoint subtracted = raster({320, 270});
        EXPECT_TRUE(StrokeNear(page, subtracted.x, subtracted.y, 0)) << "red subtracted edge";
        // Ten image pixels away from the distance there is only picture.
        const TDPoint away = raster({260, 150});
        EXPECT_FALSE(StrokeNear(page, away.x, away.y, 1));
    }
}

TEST(PdfReport, ValuesAndNamesReachTheTextLayerAtTheirPlaces) {
    TempDir dir;
    Document doc = MeasuredDocument();
    const Written w = Export(dir, doc, Uniform(1000, 800, 235), Settings());
    const std::string text = Text(dir, w);
    for (const char* t : {"1,500", "1,000", "2,000", "500(3,500)", "3.000㎡(7,000)", "0.250㎡(2,000)", "壁面(北)"})
        EXPECT_NE(text.find(t), std::string::npos) << t << " in\n" << text;
    // The ASCII name goes as an escaped literal string.
    EXPECT_NE(Content(w).find("(a\\(b\\)\\\\c) Tj"), std::string::npos);

    const pdf_test::ToolRun fonts = RunTool(dir, "pdffonts " + Quote(w.path));
    EXPECT_NE(fonts.out.find("CID TrueType"), std::string::npos) << fonts.out;
    EXPECT_NE(fonts.out.find("90msp-RKSJ-H"), std::string::npos) << fonts.out;  // poppler prints the CMap
    EXPECT_NE(fonts.out.find("\x82\x6C\x82\x72"), std::string::npos) << fonts.out;

    // Where the words begin, in pdftotext's top-down points. The page is 842 x 595,
    // s = 0.74375, the image box at x0 = 49, y0 = 0, so a point's top-down y is Y s.
    // The distance's value starts at its second end (410, 160): x = 49 + 304.9375,
    // baseline 119. The added area's anchor is its centre (700, 450) scaled and
    // rounded, (570, 335); its value (14 bytes) starts 7 points left of it with the
    // baseline 6 points below.
    const std::string html = dir / "words.html";
    ASSERT_EQ(RunTool(dir, "pdftotext -bbox -enc UTF-8 " + Quote(w.path) + " " + Quote(html)).exitCode, 0);
    const std::string words = pdf_test::ReadBytes(html);
    struct Place {
        const char* word;
        double x, baseline;
    };
    const Place places[] = {{"1,500", 353.9375, 119}, {"3.000㎡(7,000)", 563, 341}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.word);
        std::smatch m;
        const std::regex re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" +
                            std::regex_replace(std::string(p.word), std::regex("[().]"), "\\$&") + "</word>");
        ASSERT_TRUE(std::regex_search(words, m, re)) << words;
        EXPECT_NEAR(std::stod(m[1]), p.x, 0.5);
        EXPECT_LT(std::stod(m[2]), p.baseline);
        EXPECT_GT(std::stod(m[3]), p.baseline);
        EXPECT_LT(std::stod(m[3]), p.baseline + 4);
    }
}

struct ViewCase {
    const char* what;
    PdfViews views;
    double slantV;
    std::vector<std::string> shown;   // in the text layer or the content stream
    std::vector<std::string> hidden;
};

TEST(PdfReport, ViewSwitchesDecideWhatIsDrawn) {
    const std::string distanceStroke = "0 0.502 0 RG";  // the distance colour, 32768
    const std::string areaStroke = "0 0 1 RG";          // added areas, 16711680
    const std::string referenceSide = "123.375 520.625 m 272.125 520.625 l S";  // (100,100) -> (300,100)
    const ViewCase cases[] = {
        {"all on", {}, 0, {distanceStroke, areaStroke, referenceSide, "1,500", "3.000㎡(7,000)", "壁面(北)"}, {}},
        {"distances off", {true, false, true, true, true}, 0, {areaStroke, "3.000㎡(7,000)", "壁面(北)"},
         {distanceStroke, "0 0.502 0 rg", "1,500", "500(3,500)"}},
        {"texts off", {true, true, true, false, true}, 0, {distanceStroke, areaStroke, "壁面(北)"},
         {"1,500", "500(3,500)", "3.000㎡", "0.250㎡"}},
        {"names off", {true, true, true, true, false}, 0, {"3.000㎡(7,000)"}, {"壁面(北)", "a(b)"}},
        {"areas off", {true, true, false, true, true}, 0, {distanceStroke, "1,500"}, {areaStroke, "㎡", "壁面(北)"}},
        {"calibration off", {false, true, true, true, true}, 0, {distanceStroke}, {referenceSide}},
        // Slanted by 30 degrees: 3 / cos 30 = 3.464 m², height 1,500 / cos 30 = 1,732 mm.
        {"slanted area", {}, 30, {"3.464㎡(7,464)"}, {"V30", "ﾟ", "H0"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc = MeasuredDocument();
        doc.Plane.SpaceList[1].SlantV = c.slantV;
        PdfReportSettings s = Settings();
        s.Views = c.views;
        const Written w = Export(dir, doc, Uniform(1000, 800, 235), s);
        const std::string seen = Text(dir, w) + Content(w);
        for (const auto& t : c.shown)
            EXPECT_NE(seen.find(t), std::string::npos) << t << " in\n" << Text(dir, w);
        for (const auto& t : c.hidden) EXPECT_EQ(seen.find(t), std::string::npos) << t;
    }
}

// Setting 4 with a distance on each plane: plane 1's (y = 100) is drawn before plane
// 2's (y = 300) whichever plane was current, and plane 2 is current afterwards.
TEST(PdfReport, TwoPlaneSettingDrawsPlaneOneThenPlaneTwoAndLeavesPlaneTwoCurrent) {
    const std::string plane1Line = "123.375 520.625 m 272.125 520.625 l S";  // (100,100) -> (300,100)
    const std::string plane2Line = "123.375 371.875 m 272.125 371.875 l S";  // (100,300) -> (300,300)
    for (int current : {1, 2}) {
        SCOPED_TRACE(current);
        TempDir dir;
        Document doc;
        doc.CurrentSetting = 4;
        doc.CurrentPlane = current;
        TDistance d;
        d.P1 = {100, 100};
        d.P2 = {300, 100};
        TPlane& plane1 = current == 1 ? doc.Plane : doc.OtherPlane;
        TPlane& plane2 = current == 1 ? doc.OtherPlane : doc.Plane;
        plane1.DistanceList.push_back(d);
        plane1.DistanceCount = 1;
        d.P1.y = d.P2.y = 300;
        plane2.DistanceList.push_back(d);
        plane2.DistanceCount = 1;
        PdfReportSettings s = Settings();
        s.Views.Text = false;
        const Written w = Export(dir, doc, Uniform(1000, 800, 235), s);
        const std::string content = Content(w);
        const size_t first = content.find(plane1Line);
        const size_t second = content.find(plane2Line);
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(second, std::string::npos);
        EXPECT_LT(first, second);
        EXPECT_EQ(doc.CurrentPlane, 2);
        EXPECT_EQ(doc.Plane.DistanceList.at(1).P1.y, 300);
        EXPECT_TRUE(pdf_test::QpdfClean(dir, w.path));
    }
}

// Noise, so the compressed picture is far larger than a small file-size limit.
Picture Noise(int w, int h) {
    Picture p = Uniform(w, h, 0);
    uint32_t x = 12345;
    for (auto& b : p.rgb) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return p;
}

// A report that cannot be written leaves the older one as it was and no other file,
// and the error names the step: 6 for a single plane, 16 for the two-plane setting.
TEST(PdfReport, FailedWriteKeepsTheOldFileAndNamesTheStep) {
    struct Case {
        const char* what;
        bool twoPlanes;
        const char* target;  // inside the folder
        std::function<void(const TempDir&)> block, unblock;
        const char* trail;
    };
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the test
    const Case cases[] = {
        {"disk full", false, "report.pdf",
         [&](const TempDir&) {
             struct rlimit small = saved;
             small.rlim_cur = 64 * 1024;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&](const TempDir&) { ::setrlimit(RLIMIT_FSIZE, &saved); }, "mnPdfOut [process = 6]"},
        {"read-only folder", false, "report.pdf",
         [](const TempDir& d) { std::filesystem::permissions(d.path(), std::filesystem::perms::owner_read |
                                                                             std::filesystem::perms::owner_exec); },
         [](const TempDir& d) { std::filesystem::permissions(d.path(), std::filesystem::perms::owner_all); },
         "mnPdfOut [process = 6]"},
        {"missing folder, two planes", true, "missing/report.pdf", [](const TempDir&) {}, [](const TempDir&) {},
         "mnPdfOut [process = 16]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "read-only folder" && ::geteuid() == 0) continue;  // root writes anyway
        TempDir dir;
        const std::string old = dir / "report.pdf";
        pdf_test::WriteBytes(old, "%PDF-1.4 an older report");
        Document doc = MeasuredDocument();
        if (c.twoPlanes) {
            doc.CurrentSetting = 4;
            doc.CurrentPlane = 1;
        }
        ErrorTrail::instance().clearForTest();
        c.block(dir);
        try {
            WritePdfReport(doc, Noise(1000, 800).view(), Settings(), dir / c.target, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("report.pdf"), std::string::npos) << e.what();
        }
        c.unblock(dir);
        ASSERT_FALSE(ErrorTrail::instance().empty());
        EXPECT_EQ(ErrorTrail::instance().lines().back(), c.trail);
        EXPECT_EQ(pdf_test::ReadBytes(old), "%PDF-1.4 an older report");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
}  // namespace vmd
