// The shortcuts the overlay drawing takes for speed must not move a single pixel: a busy
// document (overlapping labels, items reaching out of the view, dashed, dotted and wide
// pens, handles, the construction lines) is drawn once as usual and once on a painter whose
// clip is not a rectangle, which the raster engine draws pixel by pixel through its
// general span blender, the plain way.
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "view/overlay/draw_base.h"
#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using namespace overlay_test;

const QSize kSize(960, 400);

// Distances and areas strewn over and beyond the view, so close together that labels
// overlap, some corrected across the planes (dashed) and some named.
Document BusyDocument(uint8_t command) {
    Document doc = AxisDocument();
    doc.Cross.OtherBaseState = 1;
    doc.Cross.CrossLineSet = 1;
    doc.Cross.CrossLinePoint = {40, 300};
    doc.ShowImageCorners = 1;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(-250, 1210), y(-150, 550), step(-160, 160), radius(20, 90);
    TDPoint last{x(rng), y(rng)};
    for (int i = 0; i < 160; ++i) {
        const bool continues = i % 3 != 2;
        const TDPoint next{last.x + step(rng), last.y + step(rng)};
        const int32_t k = doc.AddDistance(last, next, continues);
        if (i % 7 == 0) {
            TDistance& d = doc.Plane.DistanceList[k];
            d.CorrectionOn = 1;
            d.CorrectedP1 = {last.x, last.y + 15};
            d.CorrectedP2 = {next.x, next.y + 15};
        }
        last = continues ? next : TDPoint{x(rng), y(rng)};
    }
    doc.DropPendingLink();
    for (int i = 0; i < 40; ++i) {
        const TDPoint c{x(rng), y(rng)};
        std::vector<TDPoint> outline;
        for (int k = 0; k < 6; ++k) {
            const double a = 6.283185307179586 * k / 6;
            const double r = radius(rng);
            outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        outline.push_back(outline.front());
        const int32_t k = doc.AddSpace(outline, i % 3 != 0, i % 2 == 0 ? "区画" + std::to_string(i) : "");
        if (i % 5 == 0) doc.Plane.SpaceList[k].SlantV = 30;
    }
    doc.ModeCode = command;
    doc.SelDistanceNo = 1;  // corrected
    doc.SelSpaceNo = 3;
    return doc;
}

// Drawn on a painter clipped to the whole image but its bottom-right pixel: a clip of two
// rectangles, which keeps the engine off its shortcuts. That pixel is then copied from
// `usual`, the only one allowed to differ.
QImage RenderThePlainWay(const Document& doc, const OverlayState& state, const QImage& usual) {
    QImage img(kSize, QImage::Format_RGB32);
    img.fill(kPaper);
    const QPoint corner(kSize.width() - 1, kSize.height() - 1);
    QPainter p(&img);
    p.setClipRegion(QRegion(img.rect()).subtracted(QRegion(QRect(corner, QSize(1, 1)))));
    DrawOverlays(p, doc, ViewMapping{}, state);
    p.end();
    img.setPixel(corner, usual.pixel(corner));
    return img;
}

struct BusyCase {
    const char* name;
    uint8_t command;  // the mode decides pens and handles
    bool polygonMode;
};

TEST(OverlayPixels, ShortcutsDrawTheSamePixelsAsThePlainWay) {
    const BusyCase cases[] = {
        {"correcting distances: the picked one wide with its projection", 13, false},
        {"adjusting distances: handles at every end", 12, false},
        {"deleting distances: dash-dot", 11, false},
        {"adjusting areas in polygon mode: corner handles", 18, true},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Document doc = BusyDocument(c.command);
        OverlayState state = DefaultState();
        state.Views.PolygonMode = c.polygonMode;
        const QImage usual = Render(doc, state, kSize);
        ASSERT_LT(CountColor(usual, usual.rect(), kPaper), kSize.width() * kSize.height() * 19 / 20)
            << "the document must cover the view";
        const QImage plain = RenderThePlainWay(doc, state, usual);
        int differing = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x) differing += usual.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace vmd
