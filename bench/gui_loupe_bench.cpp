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
#include "document/listed_spreads.h"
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

// One end of a distance moved (argument 0) or a reference corner (1), then the list
// panel's refresh as the window does it: every row's values computed again, the ± of the
// rows whose item or calibration changed (the default click uncertainty), the changed rows
// reported to the sorted table. A moved reference corner changes every row's ±.
void BM_MeasureListAfterAnEdit(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const double sigma = AppSettings().PointSigma;
    ListedSpreads spreads;
    MeasureListPanel panel(
        RegionalFormats::Japanese(),
        [&](std::vector<MeasureRow>& rows) { MeasureRows(doc.measure(), rows, sigma, spreads); }, nullptr);
    panel.resize(900, 300);
    panel.table().sortByColumn(4, Qt::AscendingOrder);
    panel.refresh();
    const bool reference = state.range(0) == 1;
    int step = 0;
    for (auto _ : state) {
        const double by = (step % 2 == 0) ? 3 : -3;
        if (reference)
            doc.Plane.Base.BasePoint[2].x += by / 10;
        else
            doc.Plane.DistanceList[size_t(1 + step % 1000)].P2.x += by;
        ++step;
        panel.refresh();
    }
    state.counters["rows"] = panel.model().rowCount();
}
BENCHMARK(BM_MeasureListAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
