#pragma once
// Where a file dialog may start. Qt's file dialog reads every entry of its folder to
// guess file types; in /proc, /sys or /dev that read can block on a device for good and
// freeze the window. A folder there, or one that no longer exists, is never a start.
#include <QString>

namespace vmd {

// True for a folder on a kernel's pseudo file system (proc, sysfs, devices, debugfs…),
// under whatever name it is reached.
bool OnPseudoFileSystem(const QString& folder);
// `wanted` when a dialog may start there, else `fallback` when it may, else the home folder.
QString SafeDialogFolder(const QString& wanted, const QString& fallback);

}  // namespace vmd
