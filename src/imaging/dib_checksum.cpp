#include "imaging/dib_checksum.h"

#include <array>

namespace vmd {

namespace {

constexpr size_t kSummedBytes = 101;  // bytes 0..100
constexpr size_t kInfoHeaderSize = 40;

void PutLe(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

uint64_t RowSize(uint64_t width) { return (width * 3 + 3) & ~uint64_t(3); }

// Calls `byte` with each pixel byte position after the header: the row from the bottom,
// the byte within the row. Stops at 101 bytes or at the end of the picture.
template <typename Fn>
size_t WalkPixelBytes(uint64_t width, uint64_t height, Fn byte) {
    size_t length = kInfoHeaderSize;
    const uint64_t rowSize = RowSize(width);
    for (uint64_t row = 0; row < height && length < kSummedBytes; ++row)
        for (uint64_t col = 0; col < rowSize && length < kSummedBytes; ++col) byte(length++, row, col);
    return length;
}

}  // namespace

// A picture whose DIB is shorter than 101 bytes contributes the bytes it has.
int32_t DibCheckSum(uint64_t width, uint64_t height, const PixelAt& pixel) {
    std::array<uint8_t, kSummedBytes> dib{};
    PutLe(&dib[0], kInfoHeaderSize, 4);
    PutLe(&dib[4], width, 4);
    PutLe(&dib[8], height, 4);
    PutLe(&dib[12], 1, 2);                      // planes
    PutLe(&dib[14], 24, 2);                     // bits per pixel
    PutLe(&dib[16], 0, 4);                      // no compression
    PutLe(&dib[20], RowSize(width) * height, 4);  // image size (the field keeps the low 32 bits)
    // resolution and palette fields stay 0

    uint64_t cachedX = ~uint64_t(0), cachedY = 0;
    uint32_t colour = 0;
    const size_t length = WalkPixelBytes(width, height, [&](size_t at, uint64_t row, uint64_t col) {
        const uint64_t x = col / 3;
        if (x >= width) return;  // row padding stays 0
        const uint64_t y = height - 1 - row;
        if (x != cachedX || y != cachedY) {
            colour = pixel(x, y);
            cachedX = x;
            cachedY = y;
        }
        const int channel = int(col % 3);  // blue, green, red
        dib[at] = uint8_t(colour >> (8 * channel));
    });
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum += dib[i];
    return int32_t(sum);
}

void ForEachSummedPixel(uint64_t width, uint64_t height, const std::function<void(uint64_t x, uint64_t y)>& visit) {
    WalkPixelBytes(width, height, [&](size_t, uint64_t row, uint64_t col) {
        if (col % 3 == 0 && col / 3 < width) visit(col / 3, height - 1 - row);
    });
}

}  // namespace vmd
