// The operations that are single OpenCV calls; noise removal and saturation have files
// of their own.
#include "imaging/effect_filters.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace vmd::filters {

namespace {

constexpr double kSharpSigma = 1.0;
constexpr int kSharpKernel = 7;  // covers three sigmas on each side

}  // namespace

void RotateQuarter(const cv::Mat& src, cv::Mat& dst, int turns) {
    cv::rotate(src, dst, turns > 0 ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE);
}

void Sharpen(const cv::Mat& src, cv::Mat& dst, int sharp) {
    CV_Assert(src.type() == CV_8UC4 && dst.data != src.data);
    const double amount = std::clamp(sharp, 0, 100) / 50.0;
    cv::GaussianBlur(src, dst, cv::Size(kSharpKernel, kSharpKernel), kSharpSigma, kSharpSigma, cv::BORDER_REFLECT_101);
    cv::addWeighted(src, 1 + amount, dst, -amount, 0, dst);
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
