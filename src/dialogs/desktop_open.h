#pragma once
// Asking the desktop to open a file with the user's program for its type, answered with
// the shell's result codes that callers test for.
#include <QString>
#include <functional>

namespace vmd {

constexpr int kDesktopOpenFileNotFound = 2;
constexpr int kDesktopOpenInvalidFile = 11;
constexpr int kDesktopOpenNoAssociation = 31;
constexpr int kDesktopOpenDone = 42;  // any result above 32 means success

// kDesktopOpenFileNotFound when the file does not exist, kDesktopOpenInvalidFile when it
// is no readable file (a folder, say), kDesktopOpenNoAssociation when
// no program is associated with its type (or none could be started), else
// kDesktopOpenDone. The path goes to the desktop as a file URL, never through a shell.
int OpenWithDesktop(const QString& path);

using DesktopOpener = std::function<int(const QString& path)>;

}  // namespace vmd
