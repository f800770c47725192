// Undo on the shared large document (1000 distances, 200 areas): one undo with the full
// repaint that follows it, which must fit in a frame (16 ms), and the memory 500 steps of
// edits hold, on that document and on one of 40,000 distances.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <malloc.h>

#include <algorithm>
#include <memory>

#include "document/edit_history.h"
#include "large_document.h"
#include "picture_layer.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/kept_overlay.h"
#include "view/print_info.h"

using namespace vmd;

namespace {

constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
const QSize kView(1600, 1000);

ViewMapping FittedView() {
    const double scale = std::min(double(kView.width()) / kPictureWidth, double(kView.height()) / kPictureHeight);
    ViewMapping v;
    v.DispScale = scale;
    v.PaintOrigin = {static_cast<int32_t>((kView.width() - kPictureWidth * scale) / 2),
                     static_cast<int32_t>((kView.height() - kPictureHeight * scale) / 2)};
    return v;
}

// One edit of a mix a user makes: adding a distance, moving an end of one, adding an area,
// moving an area corner, deleting a distance from the middle of the list.
void MixedEdit(Document& doc, int i) {
    switch (i % 5) {
        case 0: doc.AddDistance({100.0 + i, 200}, {900, 300.0 + i}, false); break;
        case 1: doc.Plane.DistanceList[1 + (i * 7) % doc.Plane.DistanceCount].P2.x += 3; break;
        case 2: doc.AddSpace({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}}, true, ""); break;
        case 3: doc.Plane.SpaceList[1 + (i * 3) % doc.Plane.SpaceCount].Points[0].y += 2; break;
        default: doc.RemoveDistance(doc.Plane.DistanceCount / 2); break;
    }
}

void AddingDistance(Document& doc, int i) { doc.AddDistance({100.0 + i, 200}, {900, 300.0 + i}, false); }

// Bytes the C library's allocator has handed out and not got back, mapped blocks included.
double HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// Memory of a full history: 500 steps of edits on a large document. Arg 0: each step adds
// a distance, arg 1: the mixed edits; arg 2: the distances of the document. Beside what
// EditHistory::MemoryBytes() counts, the heap the history really holds: what the allocator
// has out with the history and without it, the document alive in both.
void BM_HistoryOf500Steps(benchmark::State& state) {
    const auto edit = state.range(0) == 0 ? AddingDistance : MixedEdit;
    const Document start = LargeDocument(static_cast<int>(state.range(1)), 200, 12);
    size_t bytes = 0;
    double heap = 0;
    for (auto _ : state) {
        Document doc = start;
        auto history = std::make_unique<EditHistory>();
        history->Reset(doc);
        for (int i = 0; i < static_cast<int>(EditHistory::kMaxSteps); ++i) {
            edit(doc, i);
            history->Record("edit", doc);
        }
        bytes = history->MemoryBytes();
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        const double withHistory = HeapInUse();
        history.reset();
        heap = withHistory - HeapInUse();
        state.ResumeTiming();
    }
    EditHistory one;
    one.Reset(start);
    // What the steps would hold as whole copies of the document.
    const double copies = double(one.MemoryBytes()) * (EditHistory::kMaxSteps + 1);
    state.counters["history_MB"] = double(bytes) / (1024 * 1024);
    state.counters["per_step_kB"] = double(bytes) / EditHistory::kMaxSteps / 1024;
    state.counters["heap_MB"] = heap / (1024 * 1024);
    state.counters["heap_per_step_kB"] = heap / EditHistory::kMaxSteps / 1024;
    state.counters["whole_copies_MB"] = copies / (1024 * 1024);
}
BENCHMARK(BM_HistoryOf500Steps)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMillisecond);
// A history of the large document takes seconds; one run says enough.
BENCHMARK(BM_HistoryOf500Steps)->Args({0, 40000})->Args({1, 40000})->Iterations(1)->Unit(benchmark::kMillisecond);

// The repaint of the picture view after the measurements changed: the overlay layer
// rebuilt (the background around the cached scaled picture, the picture, every overlay
// with its values and names) and copied to the window.
class Repaint {
public:
    Repaint() : view_(FittedView()), layer_(kView, QImage::Format_RGB32), window_(kView, QImage::Format_RGB32) {
        picture_ = QImage(int(kPictureWidth * view_.DispScale), int(kPictureHeight * view_.DispScale),
                          QImage::Format_RGB32);
        picture_.fill(qRgb(170, 150, 130));
        overlay_.Formats = RegionalFormats::Japanese();
        overlay_.ImageWidth = kPictureWidth;
        overlay_.ImageHeight = kPictureHeight;
    }
    // As the window repaints after an undo: the overlays recorded and compared with those
    // the layer shows, the parts that changed drawn again, the layer copied to the window.
    void operator()(const Document& doc) {
        QPainter p(&layer_);
        DrawChangedParts(p, kept_.update(p, doc, view_, overlay_), layer_.rect(), picture_,
                         QPoint(view_.PaintOrigin.x, view_.PaintOrigin.y), kept_);
        p.end();
        QPainter w(&window_);
        w.drawImage(0, 0, layer_);
        w.end();
        benchmark::DoNotOptimize(window_.constBits());
    }

private:
    ViewMapping view_;
    QImage picture_;
    QImage layer_;
    QImage window_;
    OverlayState overlay_;
    KeptOverlay kept_;
};

// One undo and the repaint that shows it.
void BM_UndoWithRepaint(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    EditHistory history;
    history.Reset(doc);
    for (int i = 0; i < 50; ++i) {
        MixedEdit(doc, i);
        history.Record("edit", doc);
    }
    Repaint repaint;
    for (auto _ : state) {
        if (!history.Undo(doc)) {
            state.PauseTiming();
            while (history.Redo(doc)) {
            }
            state.ResumeTiming();
            history.Undo(doc);
        }
        repaint(doc);
    }
    state.counters["distances"] = doc.Plane.DistanceCount;
    state.counters["areas"] = doc.Plane.SpaceCount;
}
BENCHMARK(BM_UndoWithRepaint)->Unit(benchmark::kMillisecond);

// The same repaint without an undo: what of the frame the repaint takes by itself.
void BM_RepaintAlone(benchmark::State& state) {
    const Document doc = LargeDocument(1000, 200, 12);
    Repaint repaint;
    for (auto _ : state) repaint(doc);
}
BENCHMARK(BM_RepaintAlone)->Unit(benchmark::kMillisecond);

// Undo and redo alone: the measurements restored from the history, twice per iteration.
void BM_UndoAlone(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    EditHistory history;
    history.Reset(doc);
    for (int i = 0; i < 2; ++i) {
        MixedEdit(doc, i);
        history.Record("edit", doc);
    }
    for (auto _ : state) {
        history.Undo(doc);
        history.Redo(doc);
        benchmark::DoNotOptimize(doc.Plane.DistanceCount);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoAlone)->Unit(benchmark::kMicrosecond);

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
