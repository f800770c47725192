/*
 * Builds the manual's path below the program folder, hands it to the opener and turns two of its
 * result codes into warnings.
 */
#include "dialogs/manual_open.h"

#include "geometry/error_trail.h"

namespace vmd {

void OpenManual(const QString& exeFolder, Prompter& prompter, const DesktopOpener& open) {
    ErrorFrame frame("mnManualClick");
    // One name serves the path and both messages.
    const std::string name = "操作マニュアル.pdf";
    const int result = open(exeFolder + QStringLiteral("/Manual/") + QString::fromStdString(name));
    if (result == kDesktopOpenFileNotFound) prompter.Warn("'" + name + "' が見つかりません.");
    else if (result == kDesktopOpenNoAssociation) prompter.Warn("'" + name + "' を開くアプリケーションが見つかりません.");
}

}  // namespace vmd
