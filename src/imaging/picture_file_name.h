#pragma once
// Naming and writing the picture files the program makes itself (a range cut out of a
// picture, a scanned picture): a free numbered name, and the type chosen in the save
// dialog deciding both the format and the extension.
#include <QString>
#include <optional>

#include "imaging/picture.h"

namespace vmd {

enum class PictureType { Jpeg, Bmp };

// The type list of the save dialog, one entry per type.
QString PictureTypeFilter();  // "jpeg files (*.jpg);;bmp files (*.bmp)"
// The type of one entry of that list; nothing for any other text.
std::optional<PictureType> PictureTypeOfFilter(const QString& entry);

// stem + "_" + n with the smallest n >= 1 for which neither stem_n.bmp nor stem_n.jpg
// exists in `folder`.
QString FreeNumberedName(const QString& folder, const QString& stem);

// The path with its extension (the part of the file name from its last dot) replaced
// by ".jpg" or ".bmp", or with it added when the name has none.
QString WithTypeExtension(const QString& path, PictureType type);

// Writes a JPEG of quality 75 or a BMP. On failure false and a Japanese message in *error.
bool SavePictureAs(const Picture& picture, const QString& path, PictureType type, QString* error = nullptr);

}  // namespace vmd
