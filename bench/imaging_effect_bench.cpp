// Image processing on a 12 MP picture. Each step of Effect alone against the bare OpenCV
// call(s) it is built on, run beside it in the same iteration so that both see the same
// machine load (goal: vs_bare at most 1.2). The bare calls write into a matrix already
// in use; Effect is handed the picture its result replaces, as the previews of the
// dialog do. Noise removal is one pass of our own (median and choice together); its
// yardstick is OpenCV's 3 x 3 median alone. Saturation is our own per-pixel loop (it
// keeps hue and luma where channels would clip); its yardstick is OpenCV's linear colour
// transform doing the same scaling without that care.
// And Effect with every step on against the sum of the steps alone plus one copy of the
// picture (goal: vs_steps_plus_copy at most 1).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "imaging/effect.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Shading with grain and a few specks, like a photograph of a wall.
const vmd::Picture& Loaded() {
    static const vmd::Picture picture = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        std::mt19937 random(2024);
        std::uniform_int_distribution<int> grain(-20, 20);
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                const int g = grain(random);
                line[x] = qRgb(std::clamp(70 + x * 120 / kWidth + g, 0, 255), std::clamp(90 + y * 90 / kHeight + g, 0, 255),
                               std::clamp(150 - (x + y) * 60 / (kWidth + kHeight) + g, 0, 255));
            }
        }
        return vmd::Picture(image);
    }();
    return picture;
}

cv::Mat LoadedMat() {
    const QImage& image = Loaded().image();
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

double Seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() * 1e-9;
}

// The linear saturation change: c' = Y + k (c - Y) with the same luma weights.
cv::Matx44f SaturationMatrix(float k) {
    const float w[3] = {29 / 256.f, 150 / 256.f, 77 / 256.f};  // blue, green, red
    cv::Matx44f m = cv::Matx44f::zeros();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = (r == c ? k : 0) + (1 - k) * w[c];
    m(3, 3) = 1;
    return m;
}

struct Step {
    vmd::TEffectSettings settings;
    std::function<void(const cv::Mat&, cv::Mat&)> bare;
};

const Step kSteps[] = {
    {{.Rotate = 1}, [](const cv::Mat& s, cv::Mat& d) { cv::rotate(s, d, cv::ROTATE_90_CLOCKWISE); }},
    {{.Noise = 128}, [](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 3); }},
    {{.Sharp = 50},
     [](const cv::Mat& s, cv::Mat& d) {
         cv::GaussianBlur(s, d, cv::Size(7, 7), 1.0, 1.0, cv::BORDER_REFLECT_101);
         cv::addWeighted(s, 2, d, -1, 0, d);
     }},
    {{.Chroma = 150}, [](const cv::Mat& s, cv::Mat& d) { cv::transform(s, d, SaturationMatrix(2.5f)); }},
    {{.RGBLevel = 40}, [](const cv::Mat& s, cv::Mat& d) { cv::add(s, cv::Scalar(40, 40, 40, 0), d); }},
    {{.RevRed = 1, .RevBlue = 1}, [](const cv::Mat& s, cv::Mat& d) { cv::bitwise_xor(s, cv::Scalar(255, 0, 255, 0), d); }},
};

void BM_EffectStep(benchmark::State& state) {
    const Step& step = kSteps[state.range(0)];
    const cv::Mat loaded = LoadedMat();
    cv::Mat out;
    step.bare(loaded, out);  // the bare calls write into memory already in use
    // Effect gets the picture it replaces, as each preview of the dialog does.
    vmd::Picture shown = vmd::Effect(Loaded(), step.settings);
    double total = 0, bareTotal = 0;
    for (auto _ : state) {
        bareTotal += Seconds([&] {
            step.bare(loaded, out);
            benchmark::DoNotOptimize(out.data);
        });
        const double s = Seconds([&] {
            shown = vmd::Effect(Loaded(), step.settings, {}, std::move(shown));
            benchmark::DoNotOptimize(shown.image().constBits());
        });
        state.SetIterationTime(s);
        total += s;
    }
    state.counters["bare_ms"] = bareTotal / double(state.iterations()) * 1e3;
    state.counters["vs_bare"] = total / bareTotal;
}
BENCHMARK(BM_EffectStep)
    ->ArgName("step")
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_EffectEveryStep(benchmark::State& state) {
    vmd::TEffectSettings all{};
    for (const Step& step : kSteps) {
        const vmd::TEffectSettings& s = step.settings;
        all.Rotate = std::max(all.Rotate, s.Rotate);
        all.Noise = std::max(all.Noise, s.Noise);
        all.Sharp = std::max(all.Sharp, s.Sharp);
        all.Chroma = std::max(all.Chroma, s.Chroma);
        all.RGBLevel = std::max(all.RGBLevel, s.RGBLevel);
        all.RevRed |= s.RevRed;
        all.RevBlue |= s.RevBlue;
    }
    const cv::Mat loaded = LoadedMat();
    double total = 0, partsTotal = 0;
    for (auto _ : state) {
        partsTotal += Seconds([&] {
            cv::Mat copy = loaded.clone();
            benchmark::DoNotOptimize(copy.data);
        });
        for (const Step& step : kSteps)
            partsTotal += Seconds([&] { benchmark::DoNotOptimize(vmd::Effect(Loaded(), step.settings).image().constBits()); });
        const double s = Seconds([&] { benchmark::DoNotOptimize(vmd::Effect(Loaded(), all).image().constBits()); });
        state.SetIterationTime(s);
        total += s;
    }
    state.counters["steps_plus_copy_ms"] = partsTotal / double(state.iterations()) * 1e3;
    state.counters["vs_steps_plus_copy"] = total / partsTotal;
}
BENCHMARK(BM_EffectEveryStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
