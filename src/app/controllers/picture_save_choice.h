#pragma once
// The save dialog of a picture the program made (a range, a scanned page): the first free
// stem_n proposed in the image folder, the type chosen deciding format and extension.
#include <QString>
#include <optional>
#include <string>

#include "imaging/picture_file_name.h"

namespace vmd {

class GuiPrompter;

struct PictureFileChoice {
    QString file;
    PictureType type;
};

// Nothing when the user cancels or will not write over a file. The dialog starts in
// imageFolder; the caller keeps the chosen file's folder there once the picture is saved.
std::optional<PictureFileChoice> AskPictureFile(GuiPrompter& prompter, const std::string& imageFolder,
                                                const QString& caption, const QString& stem);

}  // namespace vmd
