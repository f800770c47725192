#pragma once
// The program's icon (the same figure as desktop/vmd.svg), drawn in code for the window.
#include <QIcon>

namespace vmd {

QIcon AppIcon();

}  // namespace vmd
