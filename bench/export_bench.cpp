// Speed of the CSV and SD exports of a large document. Goal: under 20 ms each; both
// are dominated by the same mapping as a full recalculation (geometry_bench).
#include <benchmark/benchmark.h>

#include "large_document.h"
#include "output/csv_export.h"
#include "output/sd_export.h"

using namespace vmd;

namespace {

void BM_CsvExport(benchmark::State& state) {
    const Document doc = LargeDocument(1000, 200, 12);
    for (auto _ : state) {
        std::string bytes = CsvExportBytes(doc.measure(), true);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel("1000 distances, 200 areas x 12 corners");
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

void BM_SdExport(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    for (int i = 1; i <= doc.Plane.SpaceCount; ++i) doc.Plane.SpaceList[i].SlantH = 30;  // sums in extended precision
    for (auto _ : state) {
        std::string bytes = SdExportBytes(doc.measure(), 0);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel("200 areas x 12 corners, one group");
}
BENCHMARK(BM_SdExport)->Unit(benchmark::kMillisecond);

}  // namespace
