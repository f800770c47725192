#pragma once
// The guidance text of the status bar's third panel for the mode and its progress.
#include <QString>
#include <cstdint>
#include <optional>

namespace vmd {

// nullopt: the panel keeps its text (renaming and the zoom modes).
std::optional<QString> StatusGuidance(uint8_t mode, int32_t opStep, bool polygonMode);

}  // namespace vmd
