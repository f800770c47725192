#include "imaging/jpeg_decoder.h"

#include "imaging/picture_buffer.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace vmd {
namespace {

struct TjHandleDeleter {
    void operator()(void* h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

// Format_RGB32 keeps each pixel as the 32-bit value 0xffRRGGBB in native byte order.
constexpr int kRgb32PixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA : TJPF_ARGB;

bool Contains(const char* message, const char* part) { return message && std::strstr(message, part); }

// libjpeg's warnings for data that stop early: at the end of the file, or at a marker
// inside the scan. The decoder paints the missing part grey and goes on.
bool IsTruncation(const char* message) {
    return Contains(message, "Premature end of JPEG file") || Contains(message, "premature end of data segment");
}

// Warnings after which every pixel is still there: padding between segments, an unknown
// JFIF revision or colour transform code, a damaged colour profile.
bool IsHarmless(const char* message) {
    return Contains(message, "extraneous bytes before marker") || Contains(message, "unknown JFIF revision") ||
           Contains(message, "Unknown Adobe color transform") || Contains(message, "bad ICC marker");
}

// Huge scan counts make a small progressive file take minutes; no encoder writes them.
constexpr int kDecodeFlags = TJFLAG_LIMITSCANS;

// CMYK pixels (decoded into the same 4 bytes) to RGB32 in place. The ink values are
// taken as stored inverted, as the programs that write CMYK JPEGs do, and by the same
// integer formula as Qt's reader, so a picture opened before keeps its checksum.
void CmykToRgb32(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(p);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const int k = p[3];
            out[x] = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
        }
    }
}

}  // namespace

bool LooksLikeJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

JpegResult DecodeJpeg(const uint8_t* data, size_t size, QImage* out, QString* reason) {
    TjHandle tj(tjInitDecompress());
    if (!tj) {
        if (reason) *reason = QString::fromUtf8(tjGetErrorStr2(nullptr));
        return JpegResult::Damaged;
    }
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data, static_cast<unsigned long>(size), &width, &height, &subsamp,
                            &colorspace) != 0) {
        if (reason) *reason = QString::fromUtf8(tjGetErrorStr2(tj.get()));
        return JpegResult::Damaged;
    }
    if (width <= 0 || height <= 0) return JpegResult::Damaged;
    if (qint64(width) * height * 4 > kMaxPictureBytes) return JpegResult::TooLarge;
    // The decoder's own reading of the header, against the bound CheckJpegHeader applies:
    // every MCU holds at least one block, and every block takes at least one bit.
    if (subsamp >= 0 && subsamp < TJ_NUMSAMP) {
        const qint64 mcus = qint64((width + tjMCUWidth[subsamp] - 1) / tjMCUWidth[subsamp]) *
                            ((height + tjMCUHeight[subsamp] - 1) / tjMCUHeight[subsamp]);
        if (mcus > qint64(size) * 8) return JpegResult::TooLarge;
    }
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;

    QImage image = AllocatePictureImage(width, height);
    if (image.isNull()) return JpegResult::TooLarge;
    // Decoded straight into the picture's own buffer: no intermediate copy. The first
    // warning stops the decoder, so that it is the one reported: libjpeg keeps only the
    // last, and a harmless one can follow the warning that data are missing.
    const auto decode = [&](int flags) {
        return tjDecompress2(tj.get(), data, static_cast<unsigned long>(size), image.bits(), width,
                             static_cast<int>(image.bytesPerLine()), height, cmyk ? TJPF_CMYK : kRgb32PixelFormat, flags);
    };
    int rc = decode(kDecodeFlags | TJFLAG_STOPONWARNING);
    if (rc != 0 && tjGetErrorCode(tj.get()) == TJERR_WARNING && IsHarmless(tjGetErrorStr2(tj.get())))
        rc = decode(kDecodeFlags);
    if (rc != 0) {
        const char* message = tjGetErrorStr2(tj.get());
        if (reason) *reason = QString::fromUtf8(message);
        if (IsTruncation(message)) return JpegResult::Truncated;
        // Any other warning that is not harmless means pixels were lost or guessed.
        if (tjGetErrorCode(tj.get()) != TJERR_WARNING || !IsHarmless(message)) return JpegResult::Damaged;
    }
    if (cmyk) CmykToRgb32(image);
    *out = std::move(image);
    return JpegResult::Ok;
}

}  // namespace vmd
