/*
 * Hands a picture's pixels to DibCheckSum through a callback, with the top byte masked off; a null
 * picture gives 0.
 */
#include "imaging/dib_checksum.h"
#include "imaging/picture.h"

namespace vmd {

int32_t ImageCheckSum(const Picture& p) {
    if (p.isNull()) return 0;
    const QImage& image = p.image();
    return DibCheckSum(uint64_t(image.width()), uint64_t(image.height()), [&image](uint64_t x, uint64_t y) {
        return uint32_t(reinterpret_cast<const QRgb*>(image.constScanLine(int(y)))[x]) & 0xFFFFFFu;
    });
}

}  // namespace vmd
