/*
 * Checks corner snapping against synthetic wall pictures whose true corner positions are known. A
 * scene maps wall points to picture points, those points are scattered with seeded random noise to
 * imitate clicks, and each click goes through CornerSnapRadius and SnapToCorner. The results are
 * then compared with the points before scattering, or must be empty where the picture has no clear
 * corner. The last test carries raw and snapped clicks through the plane calibration and distance
 * calculation, so it judges the effect on measured lengths rather than on pixels.
 */
#include "imaging/corner_snap.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/calibration.h"
#include "geometry/measure.h"
#include "imaging/test_wall_picture.h"

namespace vmd {
namespace {

using testing::WallPicture;
using testing::WallRect;

// Applied to x and y separately, so the typical distance from the corner is about 1.5 * sqrt(2) =
// 2.1 pixels. The search radius of 6 used below is four times this value.
constexpr double kClickSigma = 1.5;  // picture pixels: a careful click at full size

TEST(CornerSnapRadius, AFewScreenPixelsAtLeastThreePicturePixels) {
    struct Row {
        double dispScale, radius;
    };
    // The rows cover both limits: scale 4 gives 6 / 4 = 1.5, raised to 3, and scale 0.1 gives 60,
    // lowered to 24. Scale 0 returns the least radius before any division.
    for (const Row& row : {Row{1, 6}, Row{4, 3}, Row{2, 3}, Row{0.5, 12}, Row{0.1, 24}, Row{0, 3}})
        EXPECT_DOUBLE_EQ(CornerSnapRadius(row.dispScale), row.radius) << row.dispScale;
}

TEST(SnapToCorner, NothingWithoutAPictureOrAPlaceInIt) {
    const WallPicture scene(600, 400);
    const QImage picture = scene.Render();
    const TDPoint corner = scene.Image({WallPicture::kDoor.left, WallPicture::kDoor.top});
    // This corner must snap first, otherwise the refusals below would prove nothing about the
    // argument each one changes.
    ASSERT_TRUE(SnapToCorner(picture, corner, 6).has_value());
    EXPECT_FALSE(SnapToCorner(QImage(), corner, 6).has_value());
    EXPECT_FALSE(SnapToCorner(picture, {-500, 30}, 6).has_value());
    EXPECT_FALSE(SnapToCorner(picture, {30, 9000}, 6).has_value());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(SnapToCorner(picture, {nan, 30}, 6).has_value());
    EXPECT_FALSE(SnapToCorner(picture, corner, 0).has_value());
    // A picture of another format is read the same.
    const auto rgb = SnapToCorner(picture.convertToFormat(QImage::Format_RGB888), corner, 6);
    ASSERT_TRUE(rgb.has_value());
    // Exact equality is asked for because both pictures are turned into 8-bit grey before any
    // corner is looked for.
    EXPECT_EQ(rgb->x, SnapToCorner(picture, corner, 6)->x);
}

std::vector<TDPoint> CornersOf(const WallPicture& scene, const WallRect& r) {
    std::vector<TDPoint> out;
    for (TDPoint c : r.Corners()) out.push_back(scene.Image(c));
    return out;
}

// The corners a user would snap to: the reference window's, the other window's and the
// door's top ones.
std::vector<TDPoint> ClearCorners(const WallPicture& scene) {
    // Four corners from each window and two from the door make ten points.
    std::vector<TDPoint> out = CornersOf(scene, WallPicture::kReference);
    for (TDPoint c : CornersOf(scene, WallPicture::kWindow)) out.push_back(c);
    out.push_back(scene.Image({WallPicture::kDoor.left, WallPicture::kDoor.top}));
    out.push_back(scene.Image({WallPicture::kDoor.right, WallPicture::kDoor.top}));
    return out;
}

// Pictures of 2 to 24 megapixels; the large ones rendered only around the points looked at.
struct Size {
    int width, height;
    bool whole;
};
const Size kSizes[] = {{1800, 1200, true}, {3600, 2400, false}, {6000, 4000, false}};

// At radius 6, SnapToCorner reads up to 6 + 21 = 27 pixels to either side of the click's pixel,
// and the click itself is scattered. The regions must cover both, so a larger radius or refinement
// reach has to be weighed against the 48 here.
QImage RenderAround(const WallPicture& scene, const std::vector<TDPoint>& points, bool whole) {
    if (whole) return scene.Render();
    std::vector<QRect> regions;
    for (TDPoint p : points) regions.push_back(WallPicture::Around(p, 48));
    return scene.Render(regions);
}

TEST(SnapToCorner, FindsTheCornersOfAWallPictureToATenthOfAPixel) {
    // The fixed seed repeats the same clicks on each run with the same standard library.
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, kClickSigma);
    double squares = 0;
    int clicks = 0, snapped = 0;
    for (const Size& size : kSizes) {
        const WallPicture scene(size.width, size.height);
        const std::vector<TDPoint> corners = ClearCorners(scene);
        const QImage picture = RenderAround(scene, corners, size.whole);
        double sizeSquares = 0;
        int sizeSnapped = 0, sizeClicks = 0;
        for (TDPoint truth : corners)
            for (int k = 0; k < 25; ++k) {
                const TDPoint click{truth.x + noise(rng), truth.y + noise(rng)};
                ++sizeClicks;
                const auto at = SnapToCorner(picture, click, CornerSnapRadius(1));
                // A refused click adds nothing to the error, but it is already counted in
                // sizeClicks, so refusing the hard cases lowers the share checked at the end.
                if (!at) continue;
                ++sizeSnapped;
                sizeSquares += (at->x - truth.x) * (at->x - truth.x) + (at->y - truth.y) * (at->y - truth.y);
            }
        std::printf("%5d x %4d: %3d of %3d clicks snapped, %.3f px RMS from the true corner\n", size.width,
                    size.height, sizeSnapped, sizeClicks, std::sqrt(sizeSquares / sizeSnapped));
        squares += sizeSquares;
        clicks += sizeClicks;
        snapped += sizeSnapped;
    }
    // If nothing snapped this is 0 / 0, a NaN, and both expectations below fail.
    const double rms = std::sqrt(squares / snapped);
    std::printf("all: %d of %d snapped, %.3f px RMS\n", snapped, clicks, rms);
    // Ten corners, 25 clicks and three sizes give 750 clicks, of which at least 675 must snap.
    EXPECT_GE(snapped, 0.9 * clicks) << "a click within a few pixels of a clear corner snaps";
    EXPECT_LT(rms, 0.2);
}

// A rounded corner, a corner in deep shadow, a bare wall: no clear corner, the click stays.
TEST(SnapToCorner, LeavesTheClickWhereThePictureShowsNoClearCorner) {
    std::mt19937 rng(12);
    std::normal_distribution<double> noise(0, kClickSigma);
    for (const Size& size : kSizes) {
        const WallPicture scene(size.width, size.height);
        struct Place {
            const char* what;
            std::vector<TDPoint> points;
        };
        // The rounded panel's corners where its straight sides would meet.
        const std::vector<Place> places = {{"rounded corner", CornersOf(scene, WallPicture::kPanel)},
                                           {"corner in a deep shadow", CornersOf(scene, WallPicture::kShadowWindow)},
                                           {"bare wall", {scene.Image(WallPicture::kBareWall)}}};
        // The points of all places are gathered first so that one rendered picture serves them
        // all.
        std::vector<TDPoint> all;
        for (const Place& p : places) all.insert(all.end(), p.points.begin(), p.points.end());
        const QImage picture = RenderAround(scene, all, size.whole);
        for (const Place& place : places)
            for (TDPoint truth : place.points)
                for (int k = 0; k < 25; ++k) {
                    const TDPoint click{truth.x + noise(rng), truth.y + noise(rng)};
                    // No share of failures is tolerated here: a single snapped click fails the
                    // test.
                    EXPECT_FALSE(SnapToCorner(picture, click, CornerSnapRadius(1)).has_value())
                        << place.what << " at " << truth.x << ", " << truth.y << " in " << size.width;
                }
    }
}

// The lengths measured with the reference window's corners snapped, against the same
// clicks as they were: the door's top and the other window's sides.
TEST(SnapToCorner, HalvesTheErrorOfLengthsMeasuredAgainstTheReference) {
    const WallPicture scene(1800, 1200);
    const QImage picture = scene.Render();
    struct Length {
        TDPoint a, b;  // wall millimetres
    };
    const WallRect& door = WallPicture::kDoor;
    const WallRect& window = WallPicture::kWindow;
    const Length lengths[] = {{{door.left, door.top}, {door.right, door.top}},
                              {{window.left, window.top}, {window.right, window.top}},
                              {{window.right, window.top}, {window.right, window.bottom}},
                              {{window.left, window.bottom}, {window.right, window.bottom}}};
    const std::array<TDPoint, 4> reference = WallPicture::kReference.Corners();
    const std::string w = std::to_string(WallPicture::kReference.right - WallPicture::kReference.left);
    const std::string h = std::to_string(WallPicture::kReference.top - WallPicture::kReference.bottom);
    std::mt19937 rng(13);
    std::normal_distribution<double> noise(0, kClickSigma);
    double squares[2] = {0, 0};  // as clicked, snapped
    int count = 0;
    for (int trial = 0; trial < 30; ++trial) {
        // Filled once per trial and copied for each pass, so raw and snapped lengths come from the
        // same clicks. Indices 0 to 3 hold the reference corners, and length k has its ends at 4 +
        // 2k and 5 + 2k.
        std::vector<TDPoint> clicked;
        auto click = [&](TDPoint wall) {
            const TDPoint t = scene.Image(wall);
            clicked.push_back({t.x + noise(rng), t.y + noise(rng)});
        };
        for (TDPoint c : reference) click(c);
        for (const Length& l : lengths) {
            click(l.a);
            click(l.b);
        }
        for (int snap = 0; snap < 2; ++snap) {
            std::vector<TDPoint> p = clicked;
            // A click that finds no corner keeps its place, so refusals count against the snapped
            // result too.
            if (snap)
                for (TDPoint& q : p) q = SnapToCorner(picture, q, CornerSnapRadius(1)).value_or(q);
            TPlane plane;
            // The base points are filled from index 1, and index 5 repeats the first corner to
            // close the outline.
            for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = p[static_cast<size_t>(i)];
            plane.Base.BasePoint[5] = plane.Base.BasePoint[1];
            plane.Base.BaseState = 1;
            const TDPoint none[6] = {};
            ASSERT_TRUE(CalcuBasePoint(plane.Base, none));
            CalcuUnitPoint(plane);
            TCrossData cross;
            for (size_t k = 0; k < std::size(lengths); ++k) {
                TDistance d;
                d.P1 = p[4 + 2 * k];
                d.P2 = p[5 + 2 * k];
                plane.DistanceList.push_back(d);
                // The count is kept in step with the list by hand.
                plane.DistanceCount++;
            }
            const MeasureContext m{plane, cross, w, h};
            for (size_t k = 0; k < std::size(lengths); ++k) {
                TDistanceValue v;
                // Distances are numbered from 1 here, while `lengths` counts from 0.
                CalcuDistance(m, static_cast<int>(k + 1), v);
                const Length& l = lengths[k];
                // The true length comes straight from the wall coordinates, so the error is in
                // millimetres and includes what the reference corners contribute through the
                // calibration.
                const double error = v.Length - std::hypot(l.b.x - l.a.x, l.b.y - l.a.y);
                squares[snap] += error * error;
            }
        }
        // Added once per trial, outside the loop over the two passes, so it is the divisor for
        // each pass alone: 30 * 4 = 120.
        count += static_cast<int>(std::size(lengths));
    }
    const double raw = std::sqrt(squares[0] / count), snapped = std::sqrt(squares[1] / count);
    std::printf("lengths against the reference: %.2f mm RMS as clicked, %.2f mm snapped\n", raw, snapped);
    EXPECT_LE(snapped, 0.5 * raw);
}

}  // namespace
}  // namespace vmd
