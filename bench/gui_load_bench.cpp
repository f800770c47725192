// Opening a camera picture: from LoadPicture to the picture painted in the view, against
// the bare decode of the same file by djpeg, run as a process beside each load (goal:
// vs_djpeg at most 1.5). And one
// zoomed-out paint of a 24 MP picture, with and without a new layout.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "view/image_view.h"
#include "view/view_scaler.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr QSize kViewSize(1600, 1000);
const char* const kJpegPath = "/tmp/vmd_bench_6000x4000_q90.jpg";

QApplication& App() {
    static int argc = 1;
    static char name[] = "gui_load_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Smooth shading with grain, like a photograph of a wall: about 2.5 bits per pixel at quality 90.
std::vector<unsigned char> NoisyPicture() {
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> grain(-24, 24);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgb[(size_t(y) * kWidth + x) * 3];
            const int base[3] = {60 + x * 120 / kWidth, 80 + y * 100 / kHeight, 140 - (x + y) * 60 / (kWidth + kHeight)};
            for (int c = 0; c < 3; ++c) p[c] = (unsigned char)std::clamp(base[c] + grain(random), 0, 255);
        }
    return rgb;
}

const char* BenchJpeg() {
    static const bool made = [] {
        if (QFile::exists(kJpegPath)) return true;
        const std::vector<unsigned char> rgb = NoisyPicture();
        tjhandle tj = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        const bool ok = tjCompress2(tj, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0) == 0;
        QFile f(kJpegPath);
        const bool written = ok && f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<char*>(out), qint64(size)) == qint64(size);
        tjFree(out);
        tjDestroy(tj);
        return written;
    }();
    return made ? kJpegPath : nullptr;
}

double DjpegSeconds() {
    const std::string command = std::string("djpeg -outfile /dev/null ") + kJpegPath;
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0) return -1;
    return timer.nsecsElapsed() * 1e-9;
}

void BM_DjpegDecode(benchmark::State& state) {
    if (!BenchJpeg()) return state.SkipWithError("could not write the test picture");
    for (auto _ : state) {
        const double s = DjpegSeconds();
        if (s < 0) return state.SkipWithError("djpeg failed (libjpeg-turbo-progs installed?)");
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_DjpegDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void FitView(vmd::ImageView& view) {
    const vmd::Picture& p = view.picture();
    view.setView(1, 1, std::min(double(view.width()) / p.width(), double(view.height()) / p.height()));
}

void BM_LoadAndPaintInView(benchmark::State& state) {
    App();
    if (!BenchJpeg()) return state.SkipWithError("could not write the test picture");
    vmd::ImageView view;
    view.resize(kViewSize);
    QImage screen(kViewSize, QImage::Format_RGB32);  // stands for the window's backing store
    double total = 0, djpegTotal = 0;
    for (auto _ : state) {
        // The bare decode runs beside each load, so that both see the same machine load.
        const double djpeg = DjpegSeconds();
        if (djpeg < 0) return state.SkipWithError("djpeg failed (libjpeg-turbo-progs installed?)");
        djpegTotal += djpeg;
        QElapsedTimer timer;
        timer.start();
        QString error;
        const vmd::Picture picture = vmd::LoadPicture(kJpegPath, &error);
        if (picture.isNull()) return state.SkipWithError(error.toStdString().c_str());
        view.setPicture(picture);
        FitView(view);
        view.relayout();
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
        const double s = timer.nsecsElapsed() * 1e-9;
        state.SetIterationTime(s);
        total += s;
        view.setPicture({});  // the next load starts without the old picture, as opening does
    }
    state.counters["djpeg_ms"] = djpegTotal / double(state.iterations()) * 1e3;
    state.counters["vs_djpeg"] = total / djpegTotal;
}
BENCHMARK(BM_LoadAndPaintInView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A 24 MP picture fitted into the view (scale 0.25): every pixel of it counts.
struct ZoomedOut {
    QApplication& app = App();  // before the first widget
    vmd::ImageView view;
    QImage screen{kViewSize, QImage::Format_RGB32};
    ZoomedOut() {
        App();
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kWidth; ++x) line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
        view.resize(kViewSize);
        view.setPicture(vmd::Picture(image));
        view.waitForHalvedCopies();
        FitView(view);
        view.relayout();
        view.render(&screen);
        view.waitForExactPicture();
    }
};

void BM_ZoomedOutRepaint24MP(benchmark::State& state) {
    ZoomedOut z;
    const int layouts = z.view.layoutBuilds();
    for (auto _ : state) {
        z.view.updateBand();
        z.view.render(&z.screen);
        benchmark::DoNotOptimize(z.screen.constBits());
    }
    if (z.view.layoutBuilds() != layouts) state.SkipWithError("a plain repaint rescaled the picture");
}
BENCHMARK(BM_ZoomedOutRepaint24MP)->Unit(benchmark::kMillisecond);

// A wheel step: the new layout painted from the halved copies. The exact average that
// follows on a worker is left out of the time (the user sees the step at once).
void BM_ZoomedOutRelayout24MP(benchmark::State& state) {
    ZoomedOut z;
    for (auto _ : state) {
        z.view.relayout();
        z.view.render(&z.screen);
        benchmark::DoNotOptimize(z.screen.constBits());
        state.PauseTiming();
        if (!z.view.showsCoarsePicture()) state.SkipWithError("the step did not start from the halved copies");
        z.view.waitForExactPicture();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomedOutRelayout24MP)->Unit(benchmark::kMillisecond);

// The exact average of the whole picture that replaces the step's picture, for comparison.
void BM_ZoomedOutExactPicture24MP(benchmark::State& state) {
    ZoomedOut z;
    for (auto _ : state) {
        z.view.relayout();
        z.view.render(&z.screen);
        z.view.waitForExactPicture();
        z.view.render(&z.screen);
        benchmark::DoNotOptimize(z.screen.constBits());
    }
}
BENCHMARK(BM_ZoomedOutExactPicture24MP)->Unit(benchmark::kMillisecond);

// The area average of the fitted view on one core, as the first paint after opening and
// the exact picture after a wheel step compute it: argument 0 the plain per-pixel loop,
// 1 the sums of four bytes at once that the program uses.
void BM_FittedAreaAverage24MP(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 rng(1);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) line[x] = 0xff000000u | (rng() & 0xffffffu);
    }
    const double scale = 0.25;
    const QRect target(0, 0, 1500, 1000);
    QImage out;
    for (auto _ : state) {
        if (state.range(0) == 0)
            out = vmd::RenderPicturePartPlain(image, {0, 0}, scale, target);
        else
            vmd::RenderPicturePart(image, {0, 0}, scale, target, out, false);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_FittedAreaAverage24MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
