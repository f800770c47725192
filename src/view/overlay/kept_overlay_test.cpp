// The kept layer drawn again only where an edit changed it must show the very pixels a
// whole new drawing shows.
#include "view/overlay/kept_overlay.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "document/mode_table.h"
#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using namespace overlay_test;

constexpr QSize kLayer(640, 480);

// A picture with grain, so that a label blended over the wrong background shows.
QImage Picture() {
    QImage picture(kLayer, QImage::Format_RGB32);
    std::mt19937 rng(3);
    for (int y = 0; y < kLayer.height(); ++y)
        for (int x = 0; x < kLayer.width(); ++x) picture.setPixel(x, y, qRgb(120 + rng() % 60, 110 + rng() % 60, 100 + rng() % 60));
    return picture;
}

Document Survey() {
    Document doc = SmallSurvey();
    doc.SelDistanceNo = 2;
    doc.SelSpaceNo = 1;
    return doc;
}

QImage Whole(const Document& doc, const OverlayState& state) {
    QImage layer = Picture();
    QPainter p(&layer);
    DrawOverlays(p, doc, ViewMapping{}, state);
    return layer;
}

struct Edit {
    const char* what;
    std::function<void(Document&)> apply;
};

TEST(KeptOverlay, PartsDrawnAgainGiveThePixelsOfAWholeDrawing) {
    const OverlayState state = DefaultState();
    const std::vector<Edit> edits = {
        {"an end of a chained distance moved", [](Document& d) { d.Plane.DistanceList[2].P2 = {270, 345}; }},
        {"an area's corner moved", [](Document& d) { d.Plane.SpaceList[1].Points[2].x += 12; }},
        {"a distance added over a label", [](Document& d) { d.AddDistance({130, 240}, {300, 340}, false); }},
        {"the selected distance widened in the distance mode",
         [](Document& d) { d.ModeCode = uint8_t(Mode::Distance); }},
        {"a neighbour of the widened distance moved", [](Document& d) { d.Plane.DistanceList[1].P1 = {110, 262}; }},
        {"another distance selected", [](Document& d) { d.SelDistanceNo = 4; }},
        {"the last distance removed", [](Document& d) { --d.Plane.DistanceCount; }},
        {"nothing changed", [](Document&) {}},
    };
    Document doc = Survey();
    QImage layer = Picture();
    KeptOverlay kept;
    {
        QPainter p(&layer);
        EXPECT_FALSE(kept.update(p, doc, ViewMapping{}, state)) << "a first drawing is whole";
        kept.draw(p);
    }
    for (const Edit& edit : edits) {
        edit.apply(doc);
        const QImage picture = Picture();
        QPainter p(&layer);
        const std::optional<QRegion> parts = kept.update(p, doc, ViewMapping{}, state);
        ASSERT_TRUE(parts) << edit.what << ": a small edit is drawn in parts";
        for (const QRect& part : *parts) {
            p.save();
            p.setClipRect(part);
            p.drawImage(part.topLeft(), picture, part);
            kept.draw(p);
            p.restore();
        }
        p.end();
        EXPECT_EQ(layer, Whole(doc, state)) << edit.what;
        if (std::string(edit.what) == "nothing changed") {
            EXPECT_TRUE(parts->isEmpty());
        }
    }
}

// A scroll or a zoom moves every figure: the layer is drawn whole, with the labels the kept
// typesetter laid out before, and must look as new; so must it after the text size changed.
TEST(KeptOverlay, AScrollOrAnotherTextSizeIsDrawnWholeAsNew) {
    OverlayState state = DefaultState();
    const Document doc = Survey();
    KeptOverlay kept;
    struct Step {
        const char* what;
        ViewMapping view;
        int textSize;
    };
    ViewMapping scrolled;
    scrolled.PaintOrigin = {-7, 5};
    ViewMapping zoomed;
    zoomed.DispScale = 1.25;
    const Step steps[] = {{"first", {}, 12}, {"scrolled", scrolled, 12}, {"zoomed", zoomed, 12},
                          {"larger text", zoomed, 20}, {"the first text size again", zoomed, 12}};
    for (const Step& step : steps) {
        state.DrawTextSize = step.textSize;
        QImage layer = Picture();
        QPainter p(&layer);
        const bool whole = !kept.update(p, doc, step.view, state);
        EXPECT_TRUE(whole || step.view == steps[&step - steps - 1].view) << step.what;
        kept.draw(p);
        p.end();
        QImage expected = Picture();
        QPainter e(&expected);
        DrawOverlays(e, doc, step.view, state);
        e.end();
        EXPECT_EQ(layer, expected) << step.what;
    }
}

// Unchanged figures drawn in another order may cover each other the other way round:
// the layer is then drawn whole.
TEST(ChangedRegion, AnotherOrderOfTheSameFiguresIsAWholeDrawing) {
    OverlayRecording a, b;
    const QPen red(Qt::red), blue(Qt::blue);
    a.addLine(QLineF(0, 0, 50, 50), red);
    a.addLine(QLineF(0, 50, 50, 0), blue);
    b.addLine(QLineF(0, 50, 50, 0), blue);
    b.addLine(QLineF(0, 0, 50, 50), red);
    EXPECT_FALSE(ChangedRegion(a, b, QRect(0, 0, 1000, 1000)));
    EXPECT_TRUE(ChangedRegion(a, a, QRect(0, 0, 1000, 1000)).value().isEmpty());
}

}  // namespace
}  // namespace vmd
