#include "output/area_resample.h"

#include <gtest/gtest.h>

#include <random>

#include "geometry/errors.h"

namespace vmd {
namespace {

struct Picture {
    int width, height;
    size_t stride;
    std::vector<uint8_t> bytes;
    RgbView view() const { return {bytes.data(), width, height, stride}; }
};

// Random pixels; rows padded by `padding` bytes that hold a value no pixel may take in.
Picture RandomPicture(int width, int height, size_t padding, unsigned seed) {
    Picture p{width, height, static_cast<size_t>(width) * 3 + padding, {}};
    p.bytes.assign(p.stride * height, 0);
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y) {
        for (size_t c = 0; c < p.stride; ++c)
            p.bytes[y * p.stride + c] = c < static_cast<size_t>(width) * 3 ? static_cast<uint8_t>(rng()) : 255;
    }
    return p;
}

// The overlap of [a0, a1) and [b0, b1).
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
    return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// Each target pixel on its own: the source pixels it covers, weighted by the covered
// area on a grid fine enough for every edge to fall on it, rounded half up.
std::vector<uint8_t> Expected(const Picture& p, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
    const int64_t sw = p.width, sh = p.height;
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            const int64_t i0 = tx * sw / w, i1 = ((tx + 1) * sw + w - 1) / w;
            const int64_t j0 = ty * sh / h, j1 = ((ty + 1) * sh + h - 1) / h;
            for (int c = 0; c < 3; ++c) {
                uint64_t sum = 0;
                for (int64_t j = j0; j < j1; ++j)
                    for (int64_t i = i0; i < i1; ++i)
                        sum += uint64_t(Overlap(i * w, (i + 1) * w, tx * sw, (tx + 1) * sw)) *
                               uint64_t(Overlap(j * h, (j + 1) * h, ty * sh, (ty + 1) * sh)) *
                               p.bytes[j * p.stride + i * 3 + c];
                const uint64_t area = uint64_t(sw) * uint64_t(sh);
                out[(static_cast<size_t>(ty) * w + tx) * 3 + c] = static_cast<uint8_t>((2 * sum + area) / (2 * area));
            }
        }
    }
    return out;
}

TEST(ResampleArea, EveryTargetPixelIsTheMeanOfTheAreaItCovers) {
    struct Case {
        int sw, sh, w, h;
        size_t padding;
    };
    const Case cases[] = {
        {7, 5, 3, 2, 0},         // shrink by fractions
        {3, 2, 7, 5, 1},         // enlarge, padded rows
        {1, 1, 5, 5, 0},         // a single pixel fills the box
        {4000, 3, 842, 1, 2},    // long and thin
        {20000, 300, 842, 13, 0},
        {640, 480, 595, 446, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h);
        const Picture p = RandomPicture(c.sw, c.sh, c.padding, static_cast<unsigned>(c.sw * 31 + c.h));
        const RgbImage r = ResampleArea(p.view(), c.w, c.h);
        ASSERT_EQ(r.width, c.w);
        ASSERT_EQ(r.height, c.h);
        EXPECT_EQ(r.pixels, Expected(p, c.w, c.h));
    }
}

TEST(ResampleArea, AveragesInsteadOfPickingAPixel) {
    // Black and white columns halve to mid grey; nearest neighbour would give either.
    const uint8_t two[] = {0, 0, 0, 255, 255, 255};
    const RgbImage r = ResampleArea({two, 2, 1, 6}, 1, 1);
    EXPECT_EQ(r.pixels, (std::vector<uint8_t>{128, 128, 128}));
}

TEST(ResampleArea, RefusesEmptySizes) {
    const uint8_t one[] = {1, 2, 3};
    EXPECT_THROW(ResampleArea({one, 1, 1, 3}, 0, 1), RangeError);
    EXPECT_THROW(ResampleArea({one, 0, 1, 3}, 1, 1), RangeError);
    EXPECT_THROW(ResampleArea({one, 1, 1, 2}, 1, 1), RangeError);
}

}  // namespace
}  // namespace vmd
