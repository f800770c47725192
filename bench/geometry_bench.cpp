// Speed of the image-to-real mapping and of a full recalculation of a large document.
#include <benchmark/benchmark.h>

#include <random>

#include "document/document.h"
#include "geometry/calibration.h"
#include "geometry/measure.h"
#include "geometry/result_text.h"

using namespace vmd;

namespace {

// A 6000 x 4000 photograph with a reference rectangle seen in perspective.
Document LargeDocument(int distances, int areas, int corners) {
    Document doc;
    doc.Init();
    const TDPoint rect[5] = {{}, {2000, 1200}, {3800, 1350}, {3700, 2800}, {1900, 2900}};
    doc.SetReferenceRectangle(rect);
    doc.KijunWText = "1800";
    doc.KijunHText = "1500";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 6000), y(0, 4000);
    for (int i = 0; i < distances; ++i) doc.AddDistance({x(rng), y(rng)}, {x(rng), y(rng)}, i % 4 != 3);
    doc.DropPendingLink();
    std::uniform_real_distribution<double> r(50, 400);
    for (int i = 0; i < areas; ++i) {
        const TDPoint c{x(rng), y(rng)};
        std::vector<TDPoint> pts;
        for (int k = 0; k < corners; ++k) {
            const double a = 6.283185307179586 * k / corners;
            const double rad = r(rng);
            pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
        }
        pts.push_back(pts.front());
        doc.AddSpace(pts, i % 3 != 0, "");
    }
    return doc;
}

void BM_GetDeltaNear(benchmark::State& state) {
    Document doc = LargeDocument(0, 0, 0);
    TDPoint r;
    for (auto _ : state) {
        GetDelta(doc.Plane, doc.KijunWText, doc.KijunHText, {3000.37, 2100.61}, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetDeltaNear);

void BM_GetDeltaFar(benchmark::State& state) {
    Document doc = LargeDocument(0, 0, 0);
    TDPoint r;
    for (auto _ : state) {
        GetDelta(doc.Plane, doc.KijunWText, doc.KijunHText, {5990.13, 3990.77}, r);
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
        std::string line = SetCalcu(in, RegionalFormats::Japanese());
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
