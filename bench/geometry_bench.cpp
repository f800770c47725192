// Speed of the image-to-real mapping and of a full recalculation of a large document.
#include <benchmark/benchmark.h>

#include "large_document.h"
#include "document/document.h"
#include "geometry/calibration.h"
#include "geometry/measure.h"
#include "geometry/result_text.h"

using namespace vmd;

namespace {

void BM_GetDeltaNear(benchmark::State& state) {
    Document doc = LargeDocument(0, 0, 0);
    TDPoint r;
    for (auto _ : state) {
        PlaneFromImage(doc.Plane, doc.WidthText, doc.HeightText, {3000.37, 2100.61}, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetDeltaNear);

void BM_GetDeltaFar(benchmark::State& state) {
    Document doc = LargeDocument(0, 0, 0);
    TDPoint r;
    for (auto _ : state) {
        PlaneFromImage(doc.Plane, doc.WidthText, doc.HeightText, {5990.13, 3990.77}, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetDeltaFar);

// Every value that a repaint or an export needs: each distance with its chain totals,
// each area, and the result line. Goal: well under one frame (16 ms).
void BM_FullRecalculation(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const MeasureContext m = doc.measure();
    for (auto _ : state) {
        std::vector<TDistanceValue> dv;
        CalcuAllDistances(m, dv);
        double sum = dv.back().Length;
        for (int i = 1; i <= doc.Plane.SpaceCount; ++i) {
            TSpaceValue v;
            CalcuSpace(m, i, v);
            sum += v.Area;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("1000 distances, 200 areas x 12 corners");
}
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);

// The result line in an area mode totals every area of the group.
void BM_ResultLine(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const MeasureContext m = doc.measure();
    for (auto _ : state) {
        ResultLineInput in{m, 15, 0, 0, 1, "1000"};
        std::string line = updateResultLine(in, RegionalFormats::Japanese());
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ResultLine)->Unit(benchmark::kMillisecond);

// The same values item by item, as a single routine call per item gives them.
void BM_ItemByItemRecalculation(benchmark::State& state) {
    Document doc = LargeDocument(1000, 200, 12);
    const MeasureContext m = doc.measure();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 1; i <= doc.Plane.DistanceCount; ++i) {
            TDistanceValue v;
            CalcuDistance(m, i, v);
            sum += v.Length + v.BeforeLength + v.AfterLength;
        }
        for (int i = 1; i <= doc.Plane.SpaceCount; ++i) {
            TSpaceValue v;
            CalcuSpace(m, i, v);
            sum += v.Area;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ItemByItemRecalculation)->Unit(benchmark::kMillisecond);

}  // namespace
