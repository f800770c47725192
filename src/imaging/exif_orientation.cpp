#include "imaging/exif_orientation.h"

#include <QTransform>
#include <algorithm>
#include <cstring>
#include <string>

namespace vmd {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kMakeTag = 0x010F;
constexpr uint16_t kModelTag = 0x0110;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeAscii = 2;
// Longer names are not a camera's; the rest is not read.
constexpr uint32_t kMaxNameBytes = 64;

// A bounds-checked reader of the TIFF structure inside the Exif segment.
class TiffReader {
public:
    TiffReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool readHeader(uint32_t& firstIfd) {
        if (size_ < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I') littleEndian_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M') littleEndian_ = false;
        else return false;
        uint16_t magic = 0;
        return u16(2, magic) && magic == 42 && u32(4, firstIfd);
    }
    bool u16(size_t at, uint16_t& v) const {
        if (at > size_ || size_ - at < 2) return false;
        v = littleEndian_ ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
        return true;
    }
    bool u32(size_t at, uint32_t& v) const {
        uint16_t a = 0, b = 0;
        if (!u16(at, a) || !u16(at + 2, b)) return false;
        v = littleEndian_ ? (uint32_t(b) << 16 | a) : (uint32_t(a) << 16 | b);
        return true;
    }

    // `n` bytes at `at`, or nothing when they do not all lie inside.
    const uint8_t* bytes(size_t at, size_t n) const {
        if (at > size_ || size_ - at < n) return nullptr;
        return data_ + at;
    }

private:
    const uint8_t* data_;
    size_t size_;
    bool littleEndian_ = true;
};

int OrientationFromTiff(const uint8_t* data, size_t size) {
    TiffReader tiff(data, size);
    uint32_t ifd = 0;
    uint16_t count = 0;
    if (!tiff.readHeader(ifd) || !tiff.u16(ifd, count)) return 1;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        uint16_t tag = 0, type = 0, value = 0;
        uint32_t n = 0;
        if (!tiff.u16(entry, tag) || !tiff.u16(entry + 2, type) || !tiff.u32(entry + 4, n)) return 1;
        if (tag != kOrientationTag) continue;
        if (type != kTypeShort || n != 1 || !tiff.u16(entry + 8, value)) return 1;
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

// An ASCII entry's text up to its first NUL; empty when damaged. Up to four bytes lie in
// the entry itself, longer texts at the offset it holds.
std::string AsciiValue(const TiffReader& tiff, size_t entry) {
    uint16_t type = 0;
    uint32_t n = 0;
    if (!tiff.u16(entry + 2, type) || !tiff.u32(entry + 4, n) || type != kTypeAscii || n == 0) return {};
    n = std::min(n, kMaxNameBytes);
    size_t at = entry + 8;
    if (n > 4) {
        uint32_t offset = 0;
        if (!tiff.u32(entry + 8, offset)) return {};
        at = offset;
    }
    const uint8_t* b = tiff.bytes(at, n);
    if (!b) return {};
    std::string s(reinterpret_cast<const char*>(b), n);
    return s.substr(0, s.find('\0'));
}

ExifCamera CameraFromTiff(const uint8_t* data, size_t size) {
    TiffReader tiff(data, size);
    ExifCamera camera;
    uint32_t ifd = 0;
    uint16_t count = 0;
    if (!tiff.readHeader(ifd) || !tiff.u16(ifd, count)) return camera;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        uint16_t tag = 0;
        if (!tiff.u16(entry, tag)) break;
        if (tag == kMakeTag) camera.Make = AsciiValue(tiff, entry);
        else if (tag == kModelTag) camera.Model = AsciiValue(tiff, entry);
    }
    return camera;
}

// The TIFF structure of the first Exif APP1 segment before the scan data, or nothing.
bool FindExifTiff(const uint8_t* data, size_t size, const uint8_t*& tiff, size_t& tiffSize) {
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // scan data or end: no Exif before it
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || length > size - at - 2) return false;
        const uint8_t* body = data + at + 4;
        const size_t bodySize = length - 2;
        if (marker == 0xE1 && bodySize >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) {
            tiff = body + 6;
            tiffSize = bodySize - 6;
            return true;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

int ExifOrientation(const uint8_t* data, size_t size) {
    const uint8_t* tiff = nullptr;
    size_t tiffSize = 0;
    return FindExifTiff(data, size, tiff, tiffSize) ? OrientationFromTiff(tiff, tiffSize) : 1;
}

ExifCamera ReadExifCamera(const uint8_t* data, size_t size) {
    const uint8_t* tiff = nullptr;
    size_t tiffSize = 0;
    return FindExifTiff(data, size, tiff, tiffSize) ? CameraFromTiff(tiff, tiffSize) : ExifCamera{};
}

QImage ApplyExifOrientation(QImage image, int orientation) {
    // Takes the picture by value so that the stored pixels go as soon as the turned copy exists.
    const auto rotated = [](QImage img, int degrees) { return img.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
    case 2: return std::move(image).mirrored(true, false);
    case 3: return std::move(image).mirrored(true, true);
    case 4: return std::move(image).mirrored(false, true);
    case 5: return rotated(std::move(image), 90).mirrored(true, false);
    case 6: return rotated(std::move(image), 90);
    case 7: return rotated(std::move(image), 90).mirrored(false, true);
    case 8: return rotated(std::move(image), 270);
    default: return image;
    }
}

}  // namespace vmd
