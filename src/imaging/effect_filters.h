#pragma once
// The six picture operations of image processing, on 8-bit four-channel pictures whose
// bytes are blue, green, red and an unused fourth byte (the memory order of a 32-bit
// RGB picture on a little-endian machine). The fourth byte, 255 in every picture, stays 255.
//
// Each operation writes into `dst`, which the caller has already given the size the
// result needs, so that the result lands in memory the caller owns. Operations marked
// "in place" also accept dst == src.
#include <opencv2/core.hpp>

namespace vmd::filters {

// A quarter turn of the whole picture: turns = +1 turns it clockwise as seen on the
// screen (a positive angle in picture coordinates, whose y axis points down), -1
// counter-clockwise. A W x H picture becomes H x W. Every pixel of the result comes
// from a pixel of the picture, so the white background that the turn leaves where no
// pixel lands never shows for a quarter turn.
void RotateQuarter(const cv::Mat& src, cv::Mat& dst, int turns);

// Noise removal, noise 1..255. Each colour value is compared with the median of the
// same channel over its 3 x 3 neighbourhood (edge pixels repeated outwards); it is
// replaced by that median when the two differ by at least 256 - noise. Noise 1 replaces
// only values that differ by 255 (single black or white specks); noise 255 replaces
// every value, which is the plain 3 x 3 median filter. More values are replaced as the
// value grows, and none of them moves further than to its median, so the picture keeps
// its edges while lone specks go.
void RemoveNoise(const cv::Mat& src, cv::Mat& dst, int noise);

// Sharpening, sharp 1..100: an unsharp mask. With blur = the Gaussian blur of the
// picture with sigma 1 pixel (7 x 7 kernel, border reflected) and amount a = sharp / 50
// (0.02 .. 2), each value becomes src + a * (src - blur), rounded and held to 0..255.
void Sharpen(const cv::Mat& src, cv::Mat& dst, int sharp);

// Saturation, chroma -100..1000, in place. Per pixel, with the grey
// Y = (29 B + 150 G + 77 R + 128) / 256 (the ITU-R BT.601 luma weights in 1/256), each
// channel's distance from the grey is scaled by k = 1 + chroma / 100 (0 .. 11):
// c' = Y + k (c - Y), rounded. Where that would leave 0..255 the pixel's own factor is
// lowered to the largest that keeps all three channels inside, so the hue (the
// direction of the colour away from its grey) and the luma of every pixel are kept and
// the colour only grows more or less vivid. Chroma -100 gives grey pixels.
void ScaleChroma(const cv::Mat& src, cv::Mat& dst, int chroma);

// Brightness, level -255..255, in place: the level is added to red, green and blue
// alike, results held to 0..255.
void AddLevel(const cv::Mat& src, cv::Mat& dst, int level);

// Inversion per channel, in place: each chosen channel c becomes 255 - c.
void InvertChannels(const cv::Mat& src, cv::Mat& dst, bool red, bool green, bool blue);

}  // namespace vmd::filters
