// Saturation: each pixel's colour moved away from or towards its own grey, sixteen
// pixels at a time where the machine has vector registers. Both paths compute in single
// precision with the same operations, so a pixel gets the same value wherever it lies.
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <cstdint>

#include "imaging/effect_filters.h"

namespace vmd::filters {

namespace {

inline int Luma(int b, int g, int r) { return (29 * b + 150 * g + 77 * r + 128) >> 8; }

// One pixel; k >= 0.
inline void ScalePixel(const uint8_t* in, uint8_t* out, float k) {
    const float y = float(Luma(in[0], in[1], in[2]));
    const float db = float(in[0]) - y, dg = float(in[1]) - y, dr = float(in[2]) - y;
    float f = k;
    if (k > 1) {
        // The grey lies between the smallest and the largest channel, so the largest
        // distance above it and the largest below it bound the factor.
        const float up = std::max({db, dg, dr});
        const float down = -std::min({db, dg, dr});
        if (up > 0) f = std::min(f, (255 - y) / up);
        if (down > 0) f = std::min(f, y / down);
    }
    out[0] = cv::saturate_cast<uint8_t>(y + f * db);
    out[1] = cv::saturate_cast<uint8_t>(y + f * dg);
    out[2] = cv::saturate_cast<uint8_t>(y + f * dr);
    out[3] = in[3];
}

#if CV_SIMD128
using cv::v_float32x4;

v_float32x4 Floats(const cv::v_uint32x4& v) { return cv::v_cvt_f32(cv::v_reinterpret_as_s32(v)); }

// Four pixels, channels spread over three registers of floats; the results as int32.
void ScaleFour(v_float32x4 b, v_float32x4 g, v_float32x4 r, v_float32x4 y, float k, cv::v_int32x4 out[3]) {
    const v_float32x4 db = b - y, dg = g - y, dr = r - y;
    v_float32x4 f = cv::v_setall_f32(k);
    if (k > 1) {
        const v_float32x4 zero = cv::v_setall_f32(0), one = cv::v_setall_f32(1);
        const v_float32x4 up = cv::v_max(db, cv::v_max(dg, dr));
        const v_float32x4 down = zero - cv::v_min(db, cv::v_min(dg, dr));
        const v_float32x4 upLimit = (cv::v_setall_f32(255) - y) / cv::v_max(up, one);
        const v_float32x4 downLimit = y / cv::v_max(down, one);
        f = cv::v_select(up > zero, cv::v_min(f, upLimit), f);
        f = cv::v_select(down > zero, cv::v_min(f, downLimit), f);
    }
    out[0] = cv::v_round(y + f * db);
    out[1] = cv::v_round(y + f * dg);
    out[2] = cv::v_round(y + f * dr);
}

// Sixteen pixels.
void ScaleSixteen(const uint8_t* in, uint8_t* out, float k) {
    cv::v_uint8x16 b, g, r, a;
    cv::v_load_deinterleave(in, b, g, r, a);
    cv::v_uint16x8 b16[2], g16[2], r16[2], y16[2];
    cv::v_expand(b, b16[0], b16[1]);
    cv::v_expand(g, g16[0], g16[1]);
    cv::v_expand(r, r16[0], r16[1]);
    for (int h = 0; h < 2; ++h) {
        // At most 65408: the sum never leaves sixteen bits.
        y16[h] = cv::v_shr<8>(cv::v_mul_wrap(b16[h], cv::v_setall_u16(29)) + cv::v_mul_wrap(g16[h], cv::v_setall_u16(150)) +
                              cv::v_mul_wrap(r16[h], cv::v_setall_u16(77)) + cv::v_setall_u16(128));
    }
    cv::v_int16x8 packed[3][2];
    for (int h = 0; h < 2; ++h) {
        cv::v_uint32x4 b32[2], g32[2], r32[2], y32[2];
        cv::v_expand(b16[h], b32[0], b32[1]);
        cv::v_expand(g16[h], g32[0], g32[1]);
        cv::v_expand(r16[h], r32[0], r32[1]);
        cv::v_expand(y16[h], y32[0], y32[1]);
        cv::v_int32x4 lo[3], hi[3];
        ScaleFour(Floats(b32[0]), Floats(g32[0]), Floats(r32[0]), Floats(y32[0]), k, lo);
        ScaleFour(Floats(b32[1]), Floats(g32[1]), Floats(r32[1]), Floats(y32[1]), k, hi);
        for (int c = 0; c < 3; ++c) packed[c][h] = cv::v_pack(lo[c], hi[c]);
    }
    cv::v_store_interleave(out, cv::v_pack_u(packed[0][0], packed[0][1]), cv::v_pack_u(packed[1][0], packed[1][1]),
                           cv::v_pack_u(packed[2][0], packed[2][1]), a);
}
#endif

}  // namespace

void ScaleChroma(const cv::Mat& src, cv::Mat& dst, int chroma) {
    CV_Assert(src.type() == CV_8UC4);
    dst.create(src.size(), src.type());
    const float k = 1 + float(std::clamp(chroma, -100, 1000)) / 100;
    cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
        for (int y = band.start; y < band.end; ++y) {
            const uint8_t* in = src.ptr<uint8_t>(y);
            uint8_t* out = dst.ptr<uint8_t>(y);
            int x = 0;
#if CV_SIMD128
            for (; x + 16 <= src.cols; x += 16) ScaleSixteen(in + 4 * x, out + 4 * x, k);
#endif
            for (; x < src.cols; ++x) ScalePixel(in + 4 * x, out + 4 * x, k);
        }
    });
}

}  // namespace vmd::filters
