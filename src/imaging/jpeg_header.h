#pragma once
// The check of a JPEG file's frame header before it is decoded: a file of a few hundred
// bytes can claim 16384 x 16384 pixels, and the decoder would allocate all of them (and,
// for a progressive file, their coefficients too) before it notices the data are missing.
#include <cstddef>
#include <cstdint>

#include "imaging/picture_limits.h"

namespace vmd {

// Walks the markers up to the frame header. Ok when the data are no JPEG, when the frame
// header is not reached (the decoder reports that file) or when the claimed size is one
// the file's bytes can hold.
HeaderCheck CheckJpegHeader(const uint8_t* data, size_t size);

}  // namespace vmd
