// What the loupe adds to a pointer move while a point is placed on a 24 MP picture with
// the large document (1000 distances, 200 areas): the loupe's picture taken from the
// full-resolution picture, the overlay lines and the band drawn into it, the disc painted
// onto the view (goal: at most 2 ms). And the list of measurements brought up to date
// after an edit of that document (goal: within 16 ms), the rows updated in place.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "app/measure_list_panel.h"
#include "document/app_settings.h"
#include "document/measure_list.h"
#include "large_document.h"
#include "view/loupe.h"
#include "view/overlay/draw_base.h"

using namespace vmd;

namespace {

constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
const QSize kView(1600, 1000);

QImage LargePicture() {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) row[x] = qRgb(150 + x % 90, 140 + y % 100, 120 + (x + y) % 80);
    }
    return picture;
}

// The loupe at a point of the picture, at the fitted view and zoomed in three times.
void BM_LoupeOnPointerMove(benchmark::State& state) {
    const Document doc = LargeDocument(1000, 200, 12);
    const QImage picture = LargePicture();
    const double scale = state.range(0) == 0 ? double(kView.width()) / kPictureWidth : 3.0;
    const ViewMapping view{state.range(0) == 0 ? 0 : 2500, state.range(0) == 0 ? 0 : 1600, scale, {0, 0}};
    OverlayState overlay;
    overlay.Views.Text = false;
    overlay.Views.SpaceName = false;
    QImage window(kView, QImage::Format_RGB32);
    window.fill(Qt::darkGray);
    Loupe loupe;
    int step = 0;
    for (auto _ : state) {
        loupe.showAt(QPoint(300 + step % 700, 200 + (step * 7) % 500));
        ++step;
        QPainter p(&window);
        if (state.range(1) == 0)
            loupe.paint(p, picture, view, kView,
                        [&](QPainter& lens, const ViewMapping& m) { DrawOverlays(lens, doc, m, overlay); });
        else
            loupe.paint(p, picture, view, kView, nullptr);
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
// Second argument 1: the picture alone, without the figures.
BENCHMARK(BM_LoupeOnPointerMove)->Args({0, 0})->Args({3, 0})->Args({3, 1})->Unit(benchmark::kMillisecond);

// One end of a distance moved, then the list panel's refresh: every row computed again
// with its ± as the window does (the default click uncertainty), the changed rows
// reported to the sorted table.
void BM_MeasureListAfterAnEdit(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const double sigma = AppSettings().PointSigma;
    MeasureListPanel panel(RegionalFormats::Japanese(),
                           [&](std::vector<MeasureRow>& rows) { MeasureRows(doc.measure(), rows, sigma); }, nullptr);
    panel.resize(900, 300);
    panel.table().sortByColumn(4, Qt::AscendingOrder);
    panel.refresh();
    int step = 0;
    for (auto _ : state) {
        TDistance& d = doc.Plane.DistanceList[size_t(1 + step % 1000)];
        d.P2.x += (step % 2 == 0) ? 3 : -3;
        ++step;
        panel.refresh();
    }
    state.counters["rows"] = panel.model().rowCount();
}
BENCHMARK(BM_MeasureListAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
