#pragma once
// The picture checksum of a JPEG file without decoding the whole picture: only the
// rows that hold the summed pixels are decoded (the rest of the scan is still read,
// to meet damage where the full decoder would).
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vmd {

// The checksum ImageCheckSum gives for the picture LoadPicture makes of these bytes
// (EXIF orientation applied). nullopt when the short way cannot be sure: not a JPEG,
// a header the picture layer refuses, a colour space it decodes otherwise, any decoder
// warning or error, too many scans, a picture too large to open. The caller then takes
// the long way, whose answer stands.
std::optional<int32_t> JpegCheckSum(const uint8_t* data, size_t size);

}  // namespace vmd
