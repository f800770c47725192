/*
 * Allocates the 32-bit buffer for a whole picture and hands it to a QImage that frees it with its
 * last copy. Sizes under 2 MiB are left to QImage's own allocation.
 */
#include "imaging/picture_buffer.h"

#include <climits>
#include <cstdlib>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vmd {
namespace {

constexpr size_t kHugePage = size_t(2) << 20;

void FreeBuffer(void* buffer) { std::free(buffer); }

}  // namespace

QImage AllocatePictureImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t bytesPerLine = size_t(width) * 4;
    const size_t bytes = bytesPerLine * size_t(height);
    if (bytes < kHugePage || bytesPerLine > size_t(INT_MAX)) return QImage(width, height, QImage::Format_RGB32);
    // aligned_alloc wants a multiple of the alignment: 4000 x 3000 pixels take 48,000,000 bytes,
    // rounded up to 23 huge pages.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(kHugePage, rounded);
    if (!buffer) return {};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(buffer, rounded, MADV_HUGEPAGE);  // a hint only: without huge pages it works as before
#endif
    QImage image(static_cast<uchar*>(buffer), width, height, qsizetype(bytesPerLine), QImage::Format_RGB32, FreeBuffer,
                 buffer);
    if (image.isNull()) std::free(buffer);
    return image;
}

}  // namespace vmd
