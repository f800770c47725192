#pragma once
// Pixel buffers for whole pictures.
#include <QImage>

namespace vmd {

// A Format_RGB32 image for a whole picture, or a null image when memory is short. Large
// buffers are placed on huge-page boundaries and marked for huge pages: filling 100 MB of
// fresh 4 KB pages costs more page faults than decoding the JPEG into them.
QImage AllocatePictureImage(int width, int height);

}  // namespace vmd
