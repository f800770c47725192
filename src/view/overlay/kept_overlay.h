#pragma once
// The overlays as last drawn on a kept layer: after an edit, the new drawing is recorded
// and compared with it, and only the parts of the layer that differ are drawn again.
// An edit of one item of a large survey then costs the drawing of that item's
// neighbourhood, not of every label.
#include <QPainter>
#include <QRegion>
#include <optional>

#include "document/document.h"
#include "geometry/calibration.h"
#include "view/overlay/plane_labels.h"
#include "view/overlay/overlay_recording.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

class KeptOverlay {
public:
    // Records the overlays of `doc` for the layer `painter` paints on and keeps them as
    // what the layer shows next. Returns the parts of the layer that differ from the last
    // recording (nullopt: the whole layer). A failure is thrown after keeping what was
    // recorded before it, as DrawOverlays draws it.
    std::optional<QRegion> update(QPainter& painter, const Document& doc, const ViewMapping& view,
                                  const OverlayState& state);
    // Draws the kept overlays; a painter clipped to a rectangle gets what reaches it.
    void draw(QPainter& painter) const;
    // The next update draws the whole layer.
    void forget() { has_ = false; }

private:
    OverlayRecording shown_;
    bool has_ = false;
    ViewMapping view_;  // of the kept recording
    QRect layer_;
    KeptLabels labels_;
};

}  // namespace vmd
