#pragma once
// The check of a BMP file's header before Qt's reader decodes it: Qt would take a file
// that ends early (it fills the missing rows with whatever its buffer held, or leaves
// them empty in an RLE picture), and an RLE file of a few bytes that claims a picture of
// gigabytes.
#include <cstddef>
#include <cstdint>

#include "imaging/picture_limits.h"

namespace vmd {

// Ok for data that are no BMP, or whose header leaves nothing to object to.
HeaderCheck CheckBmpHeader(const uint8_t* data, size_t size);

}  // namespace vmd
