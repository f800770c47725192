#pragma once
// A check of BMP files that Qt's reader would take although they end early: it fills the
// missing rows with whatever the buffer held.
#include <cstddef>
#include <cstdint>

namespace vmd {

// True for an uncompressed BMP whose pixel rows reach beyond the end of the data.
// Other files (and compressed BMPs, whose length is not known in advance) give false.
bool BmpIsTruncated(const uint8_t* data, size_t size);

}  // namespace vmd
