#pragma once
// The pictures of the left panel's tool buttons, drawn in code.
#include <QIcon>
#include <QString>

namespace vmd {

// The icon of the tool button with this object name; a null icon for caption-only buttons.
QIcon ToolIcon(const QString& buttonName);

}  // namespace vmd
