#pragma once
// The EXIF orientation of a JPEG file and its application to a decoded picture, and the
// camera that made it (for its lens profile).
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vmd {

// The orientation tag (1..8) of the first Exif APP1 segment before the scan data;
// 1 when there is none or when the segment is damaged. Never reads outside [data, data+size).
int ExifOrientation(const uint8_t* data, size_t size);

struct ExifCamera {
    std::string Make;   // as written, without the closing NUL; empty when absent
    std::string Model;
};

// Make and Model of the first IFD of the same segment; each at most 64 bytes, empty when
// absent or damaged. Never reads outside [data, data+size).
ExifCamera ReadExifCamera(const uint8_t* data, size_t size);

// Turns a picture decoded as stored into the picture as meant to be seen.
// Orientation 1 and unknown values leave the picture untouched (no copy).
QImage ApplyExifOrientation(QImage image, int orientation);

}  // namespace vmd
