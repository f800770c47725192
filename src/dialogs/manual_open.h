#pragma once
// The operation manual: Manual/操作マニュアル.pdf beside the program, opened with the
// user's PDF viewer.
#include <QString>

#include "dialogs/desktop_open.h"
#include "document/prompt.h"

namespace vmd {

// Opens the manual through `open`; a missing file or a type that no program opens is
// told with a warning naming 操作マニュアル.pdf, other results say nothing.
void OpenManual(const QString& exeFolder, Prompter& prompter, const DesktopOpener& open = OpenWithDesktop);

}  // namespace vmd
