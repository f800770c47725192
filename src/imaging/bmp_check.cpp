#include "imaging/bmp_check.h"

#include <cstdlib>

namespace vmd {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr size_t kFileHeader = 14;
constexpr uint32_t kUncompressed = 0, kBitFields = 3;

}  // namespace

bool BmpIsTruncated(const uint8_t* data, size_t size) {
    if (!data || size < 2 || data[0] != 'B' || data[1] != 'M') return false;
    if (size < kFileHeader + 16) return true;  // not even the picture's size is there
    const uint32_t pixelsAt = Le32(data + 10);
    const uint32_t infoSize = Le32(data + 14);
    if (infoSize < 40) return false;  // the old core header: left to the reader
    if (size < kFileHeader + 20) return true;
    const int64_t width = int32_t(Le32(data + 18));
    const int64_t height = std::llabs(int64_t(int32_t(Le32(data + 22))));
    const uint16_t bits = Le16(data + 28);
    const uint32_t compression = Le32(data + 30);
    if (compression != kUncompressed && compression != kBitFields) return false;
    if (width <= 0 || bits == 0) return false;  // invalid: the reader refuses it anyway
    const uint64_t rowSize = (uint64_t(width) * bits + 31) / 32 * 4;
    return uint64_t(pixelsAt) + rowSize * uint64_t(height) > size;
}

}  // namespace vmd
