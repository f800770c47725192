/*
 * Turns the raw frames of a scanner into one RGB888 picture. Each frame's layout is checked first,
 * then the height is cut to the rows that every frame holds whole, and last each sample is brought
 * to 8 bits and written to its place. Sample does no bounds checks: it relies on CheckLayout for
 * the row length and on RowsOf for the row count.
 */
#include "imaging/scan_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imaging/scanner_device.h"

namespace vmd {

namespace {

int Channels(SANE_Frame format) { return format == SANE_FRAME_RGB ? 3 : 1; }

// The channel of the picture a frame fills; -1 for all three.
int ChannelOf(SANE_Frame format) {
    switch (format) {
    case SANE_FRAME_RED: return 0;
    case SANE_FRAME_GREEN: return 1;
    case SANE_FRAME_BLUE: return 2;
    default: return -1;
    }
}

// Sample `i` of a row as 0..255. Line art has one bit per sample, the first sample in
// the high bit; in grey a set bit is black, in colour a set bit is the full channel.
uint8_t Sample(const uint8_t* row, int i, int depth, bool grey) {
    if (depth == 8) return row[i];
    if (depth == 16) {
        uint16_t v;
        std::memcpy(&v, row + 2 * i, 2);  // samples of 16 bits come in the machine's byte order
        return static_cast<uint8_t>(v >> 8);
    }
    // Sample 10 is in byte 1, shifted right by 5. For grey the bit is inverted, so a set bit gives
    // 0.
    const bool set = (row[i / 8] >> (7 - i % 8)) & 1;
    return (set != grey) ? 255 : 0;
}

// The division drops a last row that is cut short; negative `lines` means the length is unknown,
// so the data alone decides.
int RowsOf(const ScanFrame& f) {
    const int whole = f.params.bytes_per_line > 0 ? static_cast<int>(f.data.size() / f.params.bytes_per_line) : 0;
    return f.params.lines >= 0 ? std::min(whole, f.params.lines) : whole;
}

void CheckLayout(const SANE_Parameters& p) {
    const bool depthOk = p.depth == 1 || p.depth == 8 || p.depth == 16;
    const bool formatOk = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB || ChannelOf(p.format) >= 0;
    // Bits are rounded up to whole bytes: 595 colour pixels of depth 1 need 1785 bits, so 224
    // bytes. The long long keeps a huge width from overflowing int.
    const long long needed = (static_cast<long long>(p.pixels_per_line) * Channels(p.format) * p.depth + 7) / 8;
    if (!depthOk || !formatOk || p.pixels_per_line <= 0 || p.bytes_per_line < needed)
        throw ScannerError("スキャナから読めない形式の画像が届きました.");
}

}  // namespace

QImage ImageFromFrames(const std::vector<ScanFrame>& frames) {
    if (frames.empty()) return {};
    for (const ScanFrame& f : frames) CheckLayout(f.params);
    const int width = frames.front().params.pixels_per_line;
    int height = RowsOf(frames.front());
    for (const ScanFrame& f : frames) {
        if (f.params.pixels_per_line != width) throw ScannerError("スキャナから幅の違う画像が届きました.");
        // Frames may differ in length; the shortest one sets the height, so no row is read past
        // the end of a frame.
        height = std::min(height, RowsOf(f));
    }
    if (height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull()) throw ScannerError("スキャンした画像のメモリが足りません.");
    image.fill(Qt::black);
    for (const ScanFrame& f : frames) {
        const SANE_Parameters& p = f.params;
        const bool grey = p.format == SANE_FRAME_GRAY;
        const int channel = ChannelOf(p.format);
        const auto* bytes = reinterpret_cast<const uint8_t*>(f.data.constData());
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by bytes_per_line, which may exceed the bytes the pixels need, so
            // padding is skipped.
            const uint8_t* in = bytes + static_cast<qsizetype>(y) * p.bytes_per_line;
            uint8_t* out = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                if (p.format == SANE_FRAME_RGB) {
                    for (int c = 0; c < 3; ++c) out[3 * x + c] = Sample(in, 3 * x + c, p.depth, false);
                } else if (grey) {
                    const uint8_t v = Sample(in, x, p.depth, true);
                    out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
                } else {
                    // A single-colour frame writes only its own channel, so three of them add up
                    // to the full picture; a channel without a frame stays 0 from the black fill.
                    out[3 * x + channel] = Sample(in, x, p.depth, false);
                }
            }
        }
    }
    return image;
}

}  // namespace vmd
