#include "imaging/bmp_check.h"

#include <cstdlib>

namespace vmd {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;  // the old OS/2 header: 16-bit sizes, never compressed
constexpr uint32_t kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// An RLE pair of two bytes paints at most 255 pixels; allowing twice that leaves room for
// the escapes that skip pixels, and still no real picture comes near it.
constexpr int64_t kBestRlePixelsPerByte = 256;

bool DepthFits(uint32_t compression, uint16_t bits) {
    switch (compression) {
    case kUncompressed: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBitFields: return bits == 16 || bits == 32;
    case kRle8: return bits == 8;
    case kRle4: return bits == 4;
    default: return true;  // other compressions are left to the reader
    }
}

// Follows the codes of an RLE picture: true when they end the picture or fill all its
// rows before the data run out. Qt's reader takes a stream that stops early as if the
// rest of the picture were meant to be empty.
bool RleReachesTheEnd(const uint8_t* p, size_t n, int64_t height, bool fourBits) {
    int64_t row = 0;
    size_t i = 0;
    while (row < height) {
        if (n - i < 2) return false;
        const uint8_t count = p[i], code = p[i + 1];
        i += 2;
        if (count != 0) continue;  // a run of one value
        if (code == 0) {
            ++row;  // end of the row
        } else if (code == 1) {
            return true;  // end of the picture
        } else if (code == 2) {
            if (n - i < 2) return false;
            row += p[i + 1];  // a jump right and down
            i += 2;
        } else {
            size_t bytes = fourBits ? (code + 1u) / 2 : code;  // pixels given one by one
            bytes += bytes & 1;                                 // padded to 16 bits
            if (n - i < bytes) return false;
            i += bytes;
        }
    }
    return true;
}

HeaderCheck Verdict(HeaderCheck c, HeaderCheck::Verdict v) {
    c.verdict = v;
    return c;
}

}  // namespace

HeaderCheck CheckBmpHeader(const uint8_t* data, size_t size) {
    HeaderCheck c;
    if (!data || size < 2 || data[0] != 'B' || data[1] != 'M') return c;
    if (size < kFileHeader + 4) return Verdict(c, HeaderCheck::Truncated);
    const uint32_t pixelsAt = Le32(data + 10);
    const uint32_t infoSize = Le32(data + 14);
    uint32_t compression = kUncompressed;
    if (infoSize == kCoreHeader) {
        if (size < kFileHeader + kCoreHeader) return Verdict(c, HeaderCheck::Truncated);
        c.width = Le16(data + 18);
        c.height = Le16(data + 20);
        c.bits = Le16(data + 24);
    } else if (infoSize >= 40) {
        if (size < kFileHeader + 20) return Verdict(c, HeaderCheck::Truncated);
        c.width = int32_t(Le32(data + 18));
        c.height = std::llabs(int64_t(int32_t(Le32(data + 22))));
        c.bits = Le16(data + 28);
        compression = Le32(data + 30);
    } else {
        return c;  // no header the reader knows: it refuses the file itself
    }
    if (c.width <= 0 || c.height <= 0) return c;  // invalid: the reader refuses it anyway
    if (!DepthFits(compression, uint16_t(c.bits))) return Verdict(c, HeaderCheck::Unsupported);
    if (c.width * c.height > kMaxPicturePixels) return Verdict(c, HeaderCheck::TooManyPixels);
    const int64_t dataBytes = pixelsAt < size ? int64_t(size - pixelsAt) : 0;
    if (compression == kUncompressed || compression == kBitFields) {
        const int64_t rowSize = (c.width * c.bits + 31) / 32 * 4;
        if (rowSize * c.height > dataBytes) return Verdict(c, HeaderCheck::Truncated);
    } else if (compression == kRle8 || compression == kRle4) {
        if (c.width * c.height > dataBytes * kBestRlePixelsPerByte) return Verdict(c, HeaderCheck::Implausible);
        if (!RleReachesTheEnd(data + pixelsAt, size_t(dataBytes), c.height, compression == kRle4))
            return Verdict(c, HeaderCheck::Truncated);
    }
    return c;
}

}  // namespace vmd
