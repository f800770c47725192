// PDF export of a 6000 x 4000 picture with 100 distances and 50 areas, against the
// bare work underneath it done in the same run: resampling the picture to the image
// box and deflating the page image. The argument is the zlib level of both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "document/document.h"
#include "large_document.h"
#include "output/area_resample.h"
#include "output/pdf_deflate.h"
#include "output/pdf_layout.h"
#include "output/pdf_report.h"

using namespace vmd;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like picture: smooth shading with sensor noise.
const RgbImage& Photo() {
    static const RgbImage photo = [] {
        RgbImage p{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight * 3)};
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> noise(-4, 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) {
                    const double shade = 128 + 90 * std::sin(x / (300.0 + 70 * c)) * std::cos(y / 410.0);
                    p.pixels[(size_t(y) * kWidth + x) * 3 + c] = uint8_t(std::clamp(int(shade) + noise(rng), 0, 255));
                }
        return p;
    }();
    return photo;
}


void BM_PdfExport(benchmark::State& state) {
    const RgbImage& photo = Photo();
    Document doc = LargeDocument(100, 50, 6);
    PdfReportSettings settings;
    settings.ZlibLevel = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vmd_pdf_bench_" + std::to_string(::getpid()) + ".pdf")).string();
    for (auto _ : state) WritePdfReport(doc, photo.view(), settings, path, nullptr);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_PdfExport)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareResampleAndDeflate(benchmark::State& state) {
    const RgbImage& photo = Photo();
    const PdfLayout layout = PdfPageLayout(kWidth, kHeight);
    const int level = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const RgbImage page = ResampleArea(photo.view(), layout.w, layout.h);
        const std::string deflated =
            Deflate({reinterpret_cast<const char*>(page.pixels.data()), page.pixels.size()}, level);
        bytes = deflated.size();
        benchmark::DoNotOptimize(deflated.data());
    }
    state.counters["image_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BareResampleAndDeflate)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
