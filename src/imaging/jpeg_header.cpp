#include "imaging/jpeg_header.h"

#include <algorithm>

namespace vmd {
namespace {

uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Start-of-frame markers: every coding process (C4 is DHT, C8 is reserved, CC is DAC).
bool IsFrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
// Markers without a length field.
bool IsStandalone(uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

// The fewest 8x8 blocks any component of the frame has. Every block of a component takes
// at least one bit in the first scan that codes it (its DC symbol), so a file shorter
// than that many bits cannot hold the picture it claims.
int64_t FewestBlocks(const uint8_t* frame, int components, int64_t width, int64_t height) {
    int hMax = 1, vMax = 1;
    for (int i = 0; i < components; ++i) {
        hMax = std::max(hMax, frame[6 + 3 * i + 1] >> 4);
        vMax = std::max(vMax, frame[6 + 3 * i + 1] & 0x0F);
    }
    int64_t fewest = -1;
    for (int i = 0; i < components; ++i) {
        const int h = std::max(1, frame[6 + 3 * i + 1] >> 4);
        const int v = std::max(1, frame[6 + 3 * i + 1] & 0x0F);
        const int64_t columns = (width * h + hMax - 1) / hMax;
        const int64_t rows = (height * v + vMax - 1) / vMax;
        const int64_t blocks = ((columns + 7) / 8) * ((rows + 7) / 8);
        if (fewest < 0 || blocks < fewest) fewest = blocks;
    }
    return fewest;
}

}  // namespace

HeaderCheck CheckJpegHeader(const uint8_t* data, size_t size) {
    HeaderCheck c;
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return c;
    size_t pos = 2;
    while (pos + 1 < size) {
        // Like the decoder: bytes that are no marker (a stuffed FF 00 included) are
        // skipped with a warning, and the search goes on at the next FF.
        if (data[pos] != 0xFF || data[pos + 1] == 0x00) {
            ++pos;
            continue;
        }
        while (pos + 1 < size && data[pos + 1] == 0xFF) ++pos;  // fill bytes
        if (pos + 1 >= size) return c;
        const uint8_t marker = data[pos + 1];
        pos += 2;
        if (marker == 0x00) continue;
        if (IsStandalone(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA || pos + 2 > size) return c;  // no frame before the scan
        // A length below 2 covers no more than the length field itself; the decoder
        // goes on right after it.
        const size_t length = std::max<size_t>(Be16(data + pos), 2);
        if (pos + length > size) return c;
        if (IsFrameMarker(marker)) {
            if (length < 8) return c;
            const uint8_t* frame = data + pos;  // length, precision, height, width, components
            c.height = Be16(frame + 3);
            c.width = Be16(frame + 5);
            const int components = frame[7];
            if (c.width == 0 || c.height == 0 || components == 0 || length < size_t(8 + 3 * components)) return c;
            if (c.width * c.height > kMaxPicturePixels) {
                c.verdict = HeaderCheck::TooManyPixels;
            } else if (FewestBlocks(frame + 2, components, c.width, c.height) > int64_t(size) * 8) {
                c.verdict = HeaderCheck::Implausible;
            }
            return c;
        }
        pos += length;
    }
    return c;
}

}  // namespace vmd
