// Speed of the picture view's repaints of a large survey: the overlay layer rebuilt
// (background around the cached scaled picture, the picture blitted, every overlay drawn
// with all values and names labelled) and the layer copied to the window; drawn from
// nothing, after a scroll through the view's kept layer, and after one edit.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "document/document.h"
#include "picture_layer.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/kept_overlay.h"
#include "view/print_info.h"

using namespace vmd;

namespace {

constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
const QSize kView(1600, 1000);

// A 6000 x 4000 photograph with a reference rectangle in perspective, `distances`
// distances (chains of four and loose ones) and `areas` polygons of `corners` corners,
// some named, some slanted.
Document LargeDocument(int distances, int areas, int corners) {
    Document doc;
    doc.Init();
    doc.WidthText = "1800";
    doc.HeightText = "1500";
    const TDPoint rect[5] = {{}, {2000, 1200}, {3800, 1350}, {3700, 2800}, {1900, 2900}};
    doc.SetReferenceRectangle(rect);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0, kPictureWidth), y(0, kPictureHeight), step(-300, 300);
    TDPoint last{x(rng), y(rng)};
    for (int i = 0; i < distances; ++i) {
        const bool continues = i % 4 != 3;
        const TDPoint next{std::clamp(last.x + step(rng), 0.0, double(kPictureWidth)),
                           std::clamp(last.y + step(rng), 0.0, double(kPictureHeight))};
        doc.AddDistance(last, next, continues);
        last = continues ? next : TDPoint{x(rng), y(rng)};
    }
    doc.DropPendingLink();
    std::uniform_real_distribution<double> radius(60, 250);
    for (int i = 0; i < areas; ++i) {
        const TDPoint c{x(rng), y(rng)};
        std::vector<TDPoint> pts;
        for (int k = 0; k < corners; ++k) {
            const double a = 6.283185307179586 * k / corners;
            const double r = radius(rng);
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        pts.push_back(pts.front());
        const int index = doc.AddSpace(pts, i % 3 != 0, i % 2 == 0 ? "区画" + std::to_string(i) : "");
        if (i % 5 == 0) doc.Plane.SpaceList[index].SlantV = 30;
    }
    doc.SelDistanceNo = 0;
    doc.SelSpaceNo = 0;
    return doc;
}

// The whole picture fitted into the view and centred, as the view shows it after opening.
ViewMapping FittedView() {
    const double scale = std::min(double(kView.width()) / kPictureWidth, double(kView.height()) / kPictureHeight);
    ViewMapping v;
    v.DispScale = scale;
    v.PaintOrigin = {static_cast<int32_t>((kView.width() - kPictureWidth * scale) / 2),
                     static_cast<int32_t>((kView.height() - kPictureHeight * scale) / 2)};
    return v;
}

QImage CachedPicture(const ViewMapping& v) {
    QImage picture(int(kPictureWidth * v.DispScale), int(kPictureHeight * v.DispScale), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) row[x] = qRgb(150 + x % 90, 140 + y % 100, 120 + (x + y) % 80);
    }
    return picture;
}

// Every value and name labelled, as the window shows them by default.
OverlayState LabelledOverlay() {
    OverlayState overlay;
    overlay.Formats = RegionalFormats::Japanese();
    overlay.ImageWidth = kPictureWidth;
    overlay.ImageHeight = kPictureHeight;
    return overlay;
}

// The same without texts: what the labels cost.
OverlayState UnlabelledOverlay() {
    OverlayState overlay = LabelledOverlay();
    overlay.Views.Text = false;
    overlay.Views.SpaceName = false;
    return overlay;
}

// The large survey in the fitted view, with the view's layer and the window it is copied to.
struct Survey {
    Document doc = LargeDocument(1000, 200, 12);
    ViewMapping view = FittedView();
    QImage picture = CachedPicture(view);
    QImage layer = QImage(kView, QImage::Format_RGB32);
    QImage window = QImage(kView, QImage::Format_RGB32);

    void copyToWindow() {
        QPainter w(&window);
        w.drawImage(0, 0, layer);
        w.end();
        benchmark::DoNotOptimize(window.constBits());
    }

    // The window's repaint through its kept layer: the overlays recorded and compared with
    // the layer's, the parts that changed (or the whole layer) drawn again and the layer
    // copied to the window. True when the whole layer was drawn.
    bool repaintKept(KeptOverlay& kept, const OverlayState& overlay) {
        QPainter p(&layer);
        const std::optional<QRegion> parts = kept.update(p, doc, view, overlay);
        DrawChangedParts(p, parts, layer.rect(), picture, QPoint(view.PaintOrigin.x, view.PaintOrigin.y), kept);
        p.end();
        copyToWindow();
        return !parts;
    }
};

// The whole layer drawn from nothing, as a view's first paint, the loupe and printing draw
// it: every label worked out, laid out and drawn from its glyphs.
void RepaintWhole(benchmark::State& state, const OverlayState& overlay) {
    Survey s;
    for (auto _ : state) {
        QPainter p(&s.layer);
        PaintPictureLayer(p, s.layer.rect(), s.picture, QPoint(s.view.PaintOrigin.x, s.view.PaintOrigin.y));
        DrawOverlays(p, s.doc, s.view, overlay);
        p.end();
        s.copyToWindow();
    }
    state.counters["distances"] = s.doc.Plane.DistanceCount;
    state.counters["areas"] = s.doc.Plane.SpaceCount;
}

void BM_FullRepaint(benchmark::State& state) { RepaintWhole(state, LabelledOverlay()); }
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// A scroll as the window shows it: the view moved by a pixel, so every figure moved and
// the kept layer is drawn whole, with the label texts it keeps, drawn from their images.
// A zoom costs the same.
void RepaintAfterAScroll(benchmark::State& state, const OverlayState& overlay) {
    Survey s;
    KeptOverlay kept;
    int step = 0, whole = 0;
    for (auto _ : state) {
        s.view.PaintOrigin.x += (step++ % 2 == 0) ? 1 : -1;
        if (s.repaintKept(kept, overlay)) ++whole;
    }
    state.counters["whole_layer"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
}

void BM_ScrollRepaint(benchmark::State& state) { RepaintAfterAScroll(state, LabelledOverlay()); }
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);

// The first scroll after opening: the view's second drawing, which makes the images of the
// labels that the later ones are drawn from. A one-off cost, to be kept under a few frames.
void BM_FirstScrollRepaint(benchmark::State& state) {
    Survey s;
    const OverlayState overlay = LabelledOverlay();
    const ViewMapping first = s.view;
    for (auto _ : state) {
        state.PauseTiming();
        KeptOverlay kept;
        s.view = first;
        s.repaintKept(kept, overlay);
        s.view.PaintOrigin.x += 1;
        state.ResumeTiming();
        s.repaintKept(kept, overlay);
    }
}
BENCHMARK(BM_FirstScrollRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollRepaintWithoutText(benchmark::State& state) { RepaintAfterAScroll(state, UnlabelledOverlay()); }
BENCHMARK(BM_ScrollRepaintWithoutText)->Unit(benchmark::kMillisecond);

// One edit as the window shows it: one end of a distance moved, then the kept repaint.
void BM_EditRepaint(benchmark::State& state) {
    Survey s;
    const OverlayState overlay = LabelledOverlay();
    KeptOverlay kept;
    s.repaintKept(kept, overlay);
    int step = 0, whole = 0;
    for (auto _ : state) {
        TDistance& d = s.doc.Plane.DistanceList[size_t(1 + step % 1000)];
        d.P2.x += (step % 2 == 0) ? 40 : -40;
        ++step;
        if (s.repaintKept(kept, overlay)) ++whole;
    }
    state.counters["whole_layer"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditRepaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaintWithoutText(benchmark::State& state) { RepaintWhole(state, UnlabelledOverlay()); }
BENCHMARK(BM_FullRepaintWithoutText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallJapaneseFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
