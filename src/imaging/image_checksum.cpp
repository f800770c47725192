#include <array>

#include "imaging/picture.h"

namespace vmd {
namespace {

constexpr size_t kSummedBytes = 101;  // bytes 0..100
constexpr size_t kInfoHeaderSize = 40;

void PutLe(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

}  // namespace

// Only the first 101 bytes of the packed DIB are formed; a picture whose DIB is shorter
// contributes the bytes it has.
int32_t ImageCheckSum(const Picture& p) {
    if (p.isNull()) return 0;
    const QImage& image = p.image();
    const uint64_t width = uint64_t(image.width()), height = uint64_t(image.height());
    const uint64_t rowSize = (width * 3 + 3) & ~uint64_t(3);

    std::array<uint8_t, kSummedBytes> dib{};
    PutLe(&dib[0], kInfoHeaderSize, 4);
    PutLe(&dib[4], width, 4);
    PutLe(&dib[8], height, 4);
    PutLe(&dib[12], 1, 2);                // planes
    PutLe(&dib[14], 24, 2);               // bits per pixel
    PutLe(&dib[16], 0, 4);                // no compression
    PutLe(&dib[20], rowSize * height, 4); // image size (the field keeps the low 32 bits)
    // resolution and palette fields stay 0

    size_t length = kInfoHeaderSize;
    for (uint64_t row = 0; row < height && length < kSummedBytes; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(height - 1 - row)));
        for (uint64_t col = 0; col < rowSize && length < kSummedBytes; ++col) {
            const uint64_t x = col / 3;
            uint8_t byte = 0;  // row padding
            if (x < width) {
                const QRgb px = line[x];
                const int channel = int(col % 3);
                byte = uint8_t(channel == 0 ? qBlue(px) : channel == 1 ? qGreen(px) : qRed(px));
            }
            dib[length++] = byte;
        }
    }
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum += dib[i];
    return int32_t(sum);
}

}  // namespace vmd
