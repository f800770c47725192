#pragma once
// JPEG decoding with TurboJPEG straight into the picture's pixel buffer.
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace vmd {

enum class JpegResult {
    Ok,
    Truncated,    // the data end before the picture does
    Damaged,      // not decodable (a broken header or scan data)
    TooLarge,     // the pixel buffer could not be allocated
};

// True when the data begin like a JPEG file (SOI marker followed by another marker).
bool LooksLikeJpeg(const uint8_t* data, size_t size);

// Decodes into a Format_RGB32 image, EXIF orientation not yet applied. On failure
// *reason receives the decoder's own message (English, for the details line).
JpegResult DecodeJpeg(const uint8_t* data, size_t size, QImage* out, QString* reason);

// Pictures above this many bytes of pixels are refused instead of exhausting memory.
inline constexpr qint64 kMaxPictureBytes = qint64(1) << 30;

}  // namespace vmd
