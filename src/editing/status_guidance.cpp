#include "editing/status_guidance.h"

#include "document/mode_table.h"

namespace vmd {

std::optional<QString> StatusGuidance(uint8_t mode, int32_t opStep, bool polygonMode) {
    const auto text = ModeGuidance(mode, opStep, polygonMode);
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

}  // namespace vmd
