#pragma once
// How the program's Qt file dialogs look: Japanese type names in the list and columns
// wide enough for what they show.
class QFileDialog;

namespace vmd {

// Call once after the dialog is made and before it shows. The list's type column names
// folders and files in Japanese ("ファイル フォルダー", "JPG ファイル") whatever the
// system's language, and the size, type and date columns get the width of their
// longest text, so that "103.52 KiB" is not shown as "103…KiB".
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace vmd
