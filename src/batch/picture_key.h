#pragma once
// The checksum under which the program keeps a picture's measurements.
#include <cstdint>
#include <optional>
#include <string>

namespace vmd {

// The checksum opening the picture file gives. nullopt when the picture cannot be
// read; *error then holds one line naming the file and the reason.
std::optional<int32_t> PictureCheckSum(const std::string& path, std::string* error);

}  // namespace vmd
