#include "imaging/jpeg_checksum.h"

#include <csetjmp>
#include <cstdio>
#include <map>
#include <vector>

#include <jpeglib.h>

#include "imaging/dib_checksum.h"
#include "imaging/exif_orientation.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/jpeg_header.h"
#include "imaging/picture_limits.h"

namespace vmd {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// As many progressive scans as the full decoder reads before it gives up on a file.
constexpr int kMaxScans = 500;

struct ScanLimit {
    jpeg_progress_mgr pub;
};

void OnProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        OnError(cinfo);
}

// Warnings are counted, as the library's own handler does; nothing is printed.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) ++cinfo->err->num_warnings;
}

struct StoredPoint {
    uint64_t x, y;
};

// Where pixel (x, y) of the picture as shown lies in the picture as stored (width w,
// height h), for the turns and mirrors ApplyExifOrientation makes.
StoredPoint Stored(int orientation, uint64_t x, uint64_t y, uint64_t w, uint64_t h) {
    switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
    }
}

// The stored rows holding the summed pixels, each decoded at full width (a row of
// pixels costs little next to reading the scan; leaving columns out is not worth the
// risk of edge pixels that differ).
struct RowsNeeded {
    uint64_t first = ~uint64_t(0), last = 0;
};

bool DecodeRows(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data, size_t size,
                RowsNeeded& rows, std::vector<uint8_t>& pixels, int orientation, bool& usable) {
    if (setjmp(err.jump)) return false;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) return false;
    const uint64_t w = cinfo.image_width, h = cinfo.image_height;
    if (w == 0 || h == 0 || int64_t(w * h) > kMaxPicturePixels || int64_t(w * h * 4) > kMaxPictureBytes) return false;
    cinfo.out_color_space = JCS_RGB;  // the full decoder's colour conversion and upsampling
    const bool turned = orientation >= 5 && orientation <= 8;
    ForEachSummedPixel(turned ? h : w, turned ? w : h, [&](uint64_t x, uint64_t y) {
        const StoredPoint s = Stored(orientation, x, y, w, h);
        rows.first = std::min(rows.first, s.y);
        rows.last = std::max(rows.last, s.y);
    });
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 3;
    pixels.assign(stride * size_t(rows.last - rows.first + 1), 0);
    uint64_t row = 0;
    // A source in memory never suspends, so every call makes progress; a call that
    // does not is taken as damage.
    while (row < rows.first) {
        const JDIMENSION skipped = jpeg_skip_scanlines(&cinfo, JDIMENSION(rows.first - row));
        if (skipped == 0) return false;
        row += skipped;
    }
    while (row <= rows.last) {
        JSAMPROW line = pixels.data() + stride * size_t(row - rows.first);
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) return false;
        ++row;
    }
    // The rest of the scan is read too: damage there makes the full decoder refuse the picture.
    while (row < h) {
        const JDIMENSION skipped = jpeg_skip_scanlines(&cinfo, JDIMENSION(h - row));
        if (skipped == 0) return false;
        row += skipped;
    }
    jpeg_finish_decompress(&cinfo);
    usable = cinfo.err->num_warnings == 0;
    return true;
}

}  // namespace

std::optional<int32_t> JpegCheckSum(const uint8_t* data, size_t size) {
    if (!LooksLikeJpeg(data, size) || CheckJpegHeader(data, size).verdict != HeaderCheck::Ok) return std::nullopt;
    const int orientation = ExifOrientation(data, size);
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    ScanLimit scans{};
    scans.pub.progress_monitor = OnProgress;
    cinfo.progress = &scans.pub;
    RowsNeeded rows;
    std::vector<uint8_t> pixels;
    bool usable = false;
    const bool decoded = DecodeRows(cinfo, err, data, size, rows, pixels, orientation, usable);
    const uint64_t w = cinfo.image_width, h = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    if (!decoded || !usable) return std::nullopt;

    const bool turned = orientation >= 5 && orientation <= 8;
    const size_t stride = size_t(w) * 3;
    return DibCheckSum(turned ? h : w, turned ? w : h, [&](uint64_t x, uint64_t y) {
        const StoredPoint s = Stored(orientation, x, y, w, h);
        const uint8_t* p = pixels.data() + stride * size_t(s.y - rows.first) + size_t(s.x) * 3;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    });
}

}  // namespace vmd
