#pragma once
// The guidance text of the status bar's third panel for the mode and its progress: the
// mode's own text and, while a point is awaited, the keys that place it.
#include <QString>
#include <cstdint>
#include <optional>

namespace vmd {

// What follows the guidance of a mode that awaits a point: the arrow keys and Space place
// it as the mouse does (editing/keyboard_placement.h).
extern const QString kPlacementKeysHint;

// nullopt: the panel keeps its text (renaming and the zoom modes).
std::optional<QString> StatusGuidance(uint8_t mode, int32_t opStep, bool polygonMode);

}  // namespace vmd
