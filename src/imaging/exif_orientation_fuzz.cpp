// Arbitrary bytes must never make the orientation and camera readers look outside them.
#include <cstddef>
#include <cstdint>

#include "imaging/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int o = vmd::ExifOrientation(data, size);
    if (o < 1 || o > 8) __builtin_trap();
    const vmd::ExifCamera camera = vmd::ReadExifCamera(data, size);
    if (camera.Make.size() > 64 || camera.Model.size() > 64) __builtin_trap();
    return 0;
}
