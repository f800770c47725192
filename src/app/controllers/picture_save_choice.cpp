#include "app/controllers/picture_save_choice.h"

#include <QFileInfo>

#include "app/gui_prompter.h"

namespace vmd {

std::optional<PictureFileChoice> AskPictureFile(GuiPrompter& prompter, const std::string& imageFolder,
                                                const QString& caption, const QString& stem) {
    const QString folder = QString::fromStdString(imageFolder);
    // No default extension: the type chosen decides it below.
    const auto choice = prompter.SaveFileAndType(
        SaveDialogSetup{caption, folder, FreeNumberedName(folder, stem), PictureTypeFilter(), {}});
    if (!choice) return std::nullopt;
    const PictureType type = PictureTypeOfFilter(choice->type).value_or(
        choice->file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? PictureType::Bmp : PictureType::Jpeg);
    const QString file = WithTypeExtension(choice->file, type);
    // The dialog asked about the name typed; a file the type's extension leads to is
    // not written over unasked (it may be the very picture on screen).
    if (file != choice->file && QFileInfo::exists(file) &&
        !prompter.AskYesNo(QStringLiteral("%1 は既に存在します.\n上書きしますか？").arg(file).toStdString()))
        return std::nullopt;
    return PictureFileChoice{file, type};
}

}  // namespace vmd
