// The corner snap on a 24 MP picture: it runs at every press while placing a point and at
// every move while the loupe shows where the point would go, so it must stay far below
// what a hand notices (2 ms a click).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "imaging/corner_snap.h"
#include "imaging/test_wall_picture.h"

namespace {

using vmd::testing::WallPicture;

struct Scene {
    WallPicture wall{6000, 4000};
    std::vector<vmd::TDPoint> corners;
    QImage picture;
    Scene() {
        for (vmd::TDPoint c : WallPicture::kReference.Corners()) corners.push_back(wall.Image(c));
        for (vmd::TDPoint c : WallPicture::kWindow.Corners()) corners.push_back(wall.Image(c));
        std::vector<QRect> regions;
        for (vmd::TDPoint c : corners) regions.push_back(WallPicture::Around(c, 48));
        picture = wall.Render(regions);
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

// A click 1.5 px (sigma) from a clear corner: found and refined.
void BM_SnapToACorner(benchmark::State& state) {
    const Scene& s = TheScene();
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0, 1.5);
    size_t k = 0;
    for (auto _ : state) {
        const vmd::TDPoint t = s.corners[k++ % s.corners.size()];
        benchmark::DoNotOptimize(vmd::SnapToCorner(s.picture, {t.x + noise(rng), t.y + noise(rng)}, 6));
    }
}
BENCHMARK(BM_SnapToACorner)->Unit(benchmark::kMicrosecond);

// Zoomed far out the search reaches 24 picture pixels.
void BM_SnapWithTheWidestReach(benchmark::State& state) {
    const Scene& s = TheScene();
    size_t k = 0;
    for (auto _ : state) {
        const vmd::TDPoint t = s.corners[k++ % s.corners.size()];
        benchmark::DoNotOptimize(vmd::SnapToCorner(s.picture, {t.x + 5, t.y - 4}, vmd::CornerSnapRadius(0.1)));
    }
}
BENCHMARK(BM_SnapWithTheWidestReach)->Unit(benchmark::kMicrosecond);

}  // namespace
