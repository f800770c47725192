#pragma once
// The checksum of a picture file, as opening it gives, without the whole picture
// where that is possible.
#include <QString>
#include <cstdint>
#include <optional>

namespace vmd {

// ImageCheckSum of LoadPicture(path), taken the short way for a JPEG (JpegCheckSum).
// nullopt and *error, LoadPicture's message, when the picture cannot be opened.
std::optional<int32_t> PictureFileCheckSum(const QString& path, QString* error = nullptr);

}  // namespace vmd
