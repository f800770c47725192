// libFuzzer target for the checks of BMP and JPEG headers and the JPEG decoding they
// guard. Any bytes must end in a verdict or a decoded picture, without a crash or a hang,
// and a picture is only decoded when its header claims no more than the file can hold,
// so memory stays near the input's size.
#include <cstddef>
#include <cstdint>

#include <QImage>
#include <QString>

#include "imaging/bmp_check.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/jpeg_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vmd::HeaderCheck bmp = vmd::CheckBmpHeader(data, size);
    if (bmp.verdict == vmd::HeaderCheck::TooManyPixels && bmp.width * bmp.height <= vmd::kMaxPicturePixels)
        __builtin_trap();
    const vmd::HeaderCheck jpeg = vmd::CheckJpegHeader(data, size);
    if (jpeg.verdict == vmd::HeaderCheck::Ok && vmd::LooksLikeJpeg(data, size)) {
        QImage image;
        QString reason;
        (void)vmd::DecodeJpeg(data, size, &image, &reason);
    }
    return 0;
}
