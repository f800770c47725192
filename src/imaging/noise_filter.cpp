// Noise removal: the 3 x 3 median of each channel and the choice between it and the value
// itself, in one pass, so the picture is read and written once, as by a median alone. The
// median is the same as OpenCV's medianBlur with a 3 x 3 aperture (edge pixels repeated
// outwards); a test holds the two together.
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging/effect_filters.h"
#include "imaging/noise_kernel.h"

namespace vmd::filters {

namespace {

using noise::Median9;
using noise::Rows;

struct Bytes {
    static void Order(uint8_t& a, uint8_t& b) {
        const uint8_t lo = std::min(a, b);
        b = std::max(a, b);
        a = lo;
    }
};

#if CV_SIMD128
struct Vectors {
    static void Order(cv::v_uint8x16& a, cv::v_uint8x16& b) {
        const cv::v_uint8x16 lo = cv::v_min(a, b);
        b = cv::v_max(a, b);
        a = lo;
    }
};
#endif

// The widest vector build of the inner loop this processor can run.
enum class Width { Plain, Avx2, Avx512 };

Width WidestBuild() {
#if defined(VMD_NOISE_WIDE)
    static const Width widest = __builtin_cpu_supports("avx512bw") ? Width::Avx512
                                : __builtin_cpu_supports("avx2")   ? Width::Avx2
                                                                   : Width::Plain;
    return widest;
#else
    return Width::Plain;
#endif
}

// The byte at `i`, whose left and right neighbours are at `left` and `right`.
inline void OneValue(const Rows& r, int i, int left, int right, int threshold) {
    const uint8_t m = Median9<Bytes>(r.above[left], r.above[i], r.above[right], r.here[left], r.here[i],
                                     r.here[right], r.below[left], r.below[i], r.below[right]);
    const uint8_t v = r.here[i];
    r.out[i] = std::abs(int(v) - int(m)) >= threshold ? m : v;
}

void OneRow(const Rows& r, int width, int threshold, Width build) {
    const int bytes = width * 4;
    // The first and the last pixel repeat themselves outwards.
    for (int c = 0; c < 4; ++c) {
        OneValue(r, c, c, std::min(c + 4, bytes - 4 + c), threshold);
        if (width > 1) OneValue(r, bytes - 4 + c, bytes - 8 + c, bytes - 4 + c, threshold);
    }
    int i = 4;
    const int end = bytes - 4;  // the inner pixels have both neighbours
#if defined(VMD_NOISE_WIDE)
    if (build == Width::Avx512) i = noise::InnerBytesAvx512(r, i, end, uint8_t(threshold));
    if (build != Width::Plain) i = noise::InnerBytesAvx2(r, i, end, uint8_t(threshold));
#endif
#if CV_SIMD128
    const cv::v_uint8x16 limit = cv::v_setall_u8(uint8_t(threshold));
    for (; i + 16 <= end; i += 16) {
        const cv::v_uint8x16 v = cv::v_load(r.here + i);
        const cv::v_uint8x16 m = Median9<Vectors>(
            cv::v_load(r.above + i - 4), cv::v_load(r.above + i), cv::v_load(r.above + i + 4), cv::v_load(r.here + i - 4),
            v, cv::v_load(r.here + i + 4), cv::v_load(r.below + i - 4), cv::v_load(r.below + i), cv::v_load(r.below + i + 4));
        cv::v_store(r.out + i, cv::v_select(cv::v_absdiff(v, m) >= limit, m, v));
    }
#endif
    for (; i < end; ++i) OneValue(r, i, i - 4, i + 4, threshold);
}

}  // namespace

void RemoveNoise(const cv::Mat& src, cv::Mat& dst, int noise) {
    CV_Assert(src.type() == CV_8UC4 && dst.data != src.data);
    dst.create(src.size(), src.type());
    const int threshold = 256 - std::clamp(noise, 1, 255);
    const int last = src.rows - 1;
    const Width build = WidestBuild();
    cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
        for (int y = band.start; y < band.end; ++y) {
            const Rows rows{src.ptr<uint8_t>(std::max(y - 1, 0)), src.ptr<uint8_t>(y),
                            src.ptr<uint8_t>(std::min(y + 1, last)), dst.ptr<uint8_t>(y)};
            OneRow(rows, src.cols, threshold, build);
        }
    });
}

}  // namespace vmd::filters
