#pragma once
// The checksum under which a picture's measurements are kept: the unsigned sum of bytes
// 0..100 of the picture laid out as a packed DIB (a 40-byte BITMAPINFOHEADER, then
// bottom-up BGR rows padded to 4 bytes).
#include <cstdint>
#include <functional>

namespace vmd {

// The colour of pixel (x, y) of the picture as shown, y counted from the top: 0xRRGGBB.
using PixelAt = std::function<uint32_t(uint64_t x, uint64_t y)>;

// Only the pixels the first 101 bytes hold are asked for: about 21 of the bottom row.
int32_t DibCheckSum(uint64_t width, uint64_t height, const PixelAt& pixel);

// Calls `visit` with each pixel DibCheckSum asks for, in order.
void ForEachSummedPixel(uint64_t width, uint64_t height, const std::function<void(uint64_t x, uint64_t y)>& visit);

}  // namespace vmd
