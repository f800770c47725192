// Arbitrary bytes must never make the orientation reader look outside them.
#include <cstddef>
#include <cstdint>

#include "imaging/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int o = vmd::ExifOrientation(data, size);
    if (o < 1 || o > 8) __builtin_trap();
    return 0;
}
