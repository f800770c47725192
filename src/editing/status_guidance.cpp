#include "editing/status_guidance.h"

#include "document/mode_table.h"

namespace vmd {

const QString kPlacementKeysHint = QStringLiteral("　（矢印キーで移動・Spaceで決定）");

std::optional<QString> StatusGuidance(uint8_t mode, int32_t opStep, bool polygonMode) {
    const auto text = ModeGuidance(mode, opStep, polygonMode);
    if (!text) return std::nullopt;
    QString shown = QString::fromStdString(*text);
    // Appended, so that the mode's own text reads as before.
    if (!shown.isEmpty() && WaitsForPoint(static_cast<Mode>(mode))) shown += kPlacementKeysHint;
    return shown;
}

}  // namespace vmd
