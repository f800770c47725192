#include "imaging/effect_filters.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vmd::filters {

namespace {

constexpr double kSharpSigma = 1.0;
constexpr int kSharpKernel = 7;  // covers three sigmas on each side

// Runs `row(y)` for every row, spread over OpenCV's worker threads in bands.
template <typename RowFn>
void ForEachRow(int rows, RowFn row) {
    cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& band) {
        for (int y = band.start; y < band.end; ++y) row(y);
    });
}

// dst = |src - median| >= threshold ? median : src, byte by byte; dst holds the median.
void KeepCloseValues(const uint8_t* src, uint8_t* dst, int bytes, uint8_t threshold) {
    int i = 0;
#if CV_SIMD128
    const cv::v_uint8x16 limit = cv::v_setall_u8(threshold);
    for (; i + 16 <= bytes; i += 16) {
        const cv::v_uint8x16 s = cv::v_load(src + i);
        const cv::v_uint8x16 m = cv::v_load(dst + i);
        cv::v_store(dst + i, cv::v_select(cv::v_absdiff(s, m) >= limit, m, s));
    }
#endif
    for (; i < bytes; ++i) {
        const int diff = std::abs(int(src[i]) - int(dst[i]));
        if (diff < threshold) dst[i] = src[i];
    }
}

// One pixel of ScaleChroma; k >= 0.
inline void ScalePixel(const uint8_t* in, uint8_t* out, float k) {
    const int b = in[0], g = in[1], r = in[2];
    const int y = (29 * b + 150 * g + 77 * r + 128) >> 8;
    const int db = b - y, dg = g - y, dr = r - y;
    float f = k;
    if (k > 1) {
        // The grey lies between the smallest and the largest channel, so the largest
        // distance above it and the largest below it bound the factor.
        const int up = std::max({db, dg, dr});
        const int down = -std::min({db, dg, dr});
        if (up > 0 && f * float(up) > float(255 - y)) f = float(255 - y) / float(up);
        if (down > 0 && f * float(down) > float(y)) f = float(y) / float(down);
    }
    out[0] = cv::saturate_cast<uint8_t>(float(y) + f * float(db));
    out[1] = cv::saturate_cast<uint8_t>(float(y) + f * float(dg));
    out[2] = cv::saturate_cast<uint8_t>(float(y) + f * float(dr));
    out[3] = in[3];
}

}  // namespace

void RotateQuarter(const cv::Mat& src, cv::Mat& dst, int turns) {
    cv::rotate(src, dst, turns > 0 ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE);
}

void RemoveNoise(const cv::Mat& src, cv::Mat& dst, int noise) {
    CV_Assert(src.type() == CV_8UC4 && dst.data != src.data);
    cv::medianBlur(src, dst, 3);
    const int threshold = 256 - std::clamp(noise, 1, 255);
    if (threshold <= 1) return;  // every value that differs from its median is replaced
    const int bytes = src.cols * 4;
    ForEachRow(src.rows, [&](int y) { KeepCloseValues(src.ptr<uint8_t>(y), dst.ptr<uint8_t>(y), bytes, uint8_t(threshold)); });
}

void Sharpen(const cv::Mat& src, cv::Mat& dst, int sharp) {
    CV_Assert(src.type() == CV_8UC4 && dst.data != src.data);
    const double amount = std::clamp(sharp, 0, 100) / 50.0;
    cv::GaussianBlur(src, dst, cv::Size(kSharpKernel, kSharpKernel), kSharpSigma, kSharpSigma, cv::BORDER_REFLECT_101);
    cv::addWeighted(src, 1 + amount, dst, -amount, 0, dst);
}

void ScaleChroma(const cv::Mat& src, cv::Mat& dst, int chroma) {
    CV_Assert(src.type() == CV_8UC4);
    dst.create(src.size(), src.type());
    const float k = 1 + float(std::clamp(chroma, -100, 1000)) / 100;
    ForEachRow(src.rows, [&](int y) {
        const uint8_t* in = src.ptr<uint8_t>(y);
        uint8_t* out = dst.ptr<uint8_t>(y);
        for (int x = 0; x < src.cols; ++x) ScalePixel(in + 4 * x, out + 4 * x, k);
    });
}

void AddLevel(const cv::Mat& src, cv::Mat& dst, int level) {
    const int v = std::clamp(level, -255, 255);
    if (v >= 0) cv::add(src, cv::Scalar(v, v, v, 0), dst);
    else cv::subtract(src, cv::Scalar(-v, -v, -v, 0), dst);
}

void InvertChannels(const cv::Mat& src, cv::Mat& dst, bool red, bool green, bool blue) {
    cv::bitwise_xor(src, cv::Scalar(blue ? 255 : 0, green ? 255 : 0, red ? 255 : 0, 0), dst);
}

}  // namespace vmd::filters
