#pragma once
// zlib (Flate) compression of PDF streams.
#include <string>
#include <string_view>

namespace vmd {

// The bytes as one zlib stream at the given level (0..9, or -1 for zlib's default).
std::string Deflate(std::string_view bytes, int level);

}  // namespace vmd
