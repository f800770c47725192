// Speed of the ± of every item: tool tips and the status bar ask for it on demand, so
// the whole large document must take well under 5 ms.
#include <benchmark/benchmark.h>

#include "large_document.h"
#include "document/document.h"
#include "geometry/uncertainty.h"

using namespace vmd;

namespace {

void BM_UncertaintyOfEveryItem(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const MeasureContext m = doc.measure();
    for (auto _ : state) {
        const MeasureUncertainty u(m, kDefaultPointSigma);
        double sum = 0;
        for (int i = 1; i <= doc.Plane.DistanceCount; ++i) sum += u.Distance(i).Length;
        for (int i = 1; i <= doc.Plane.SpaceCount; ++i) sum += u.Space(i).Area;
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("1000 distances, 200 areas x 12 corners");
}
BENCHMARK(BM_UncertaintyOfEveryItem)->Unit(benchmark::kMillisecond);

// What the status bar asks for one selection: the chain total and the area total.
void BM_UncertaintyOfTheSelection(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const MeasureContext m = doc.measure();
    for (auto _ : state) {
        const MeasureUncertainty u(m, kDefaultPointSigma);
        double sum = u.ChainTotal(500) + u.AreaTotal(0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_UncertaintyOfTheSelection)->Unit(benchmark::kMillisecond);

}  // namespace
