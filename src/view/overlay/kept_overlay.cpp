/*
 * Records the overlays anew, compares them with the kept recording and replays the kept one on
 * request. The comparison has to come before the new recording replaces the old. Both ways out of
 * update, returning and throwing, store the recording together with its view and layer size, so
 * the next comparison starts from a matching set.
 */
#include "view/overlay/kept_overlay.h"

#include "view/overlay/draw_base.h"

namespace vmd {

std::optional<QRegion> KeptOverlay::update(QPainter& painter, const Document& doc, const ViewMapping& view,
                                           const OverlayState& state) {
    OverlayRecording next;
    next.commands.reserve(shown_.commands.size() + 16);
    try {
        RecordOverlays(painter, doc, view, state, next, &labels_);
    } catch (...) {
        shown_ = std::move(next);
        view_ = view;
        layer_ = QRect(0, 0, painter.device()->width(), painter.device()->height());
        has_ = true;
        throw;
    }
    const QRect layer(0, 0, painter.device()->width(), painter.device()->height());
    std::optional<QRegion> changed;
    // After a zoom or a scroll every figure has moved: comparing them would only find that.
    if (has_ && view == view_ && layer == layer_) changed = ChangedRegion(shown_, next, layer);
    shown_ = std::move(next);
    view_ = view;
    layer_ = layer;
    has_ = true;
    return changed;
}

void KeptOverlay::draw(QPainter& painter) const {
    if (!painter.hasClipping()) {
        ReplayOverlay(painter, shown_);
        return;
    }
    // Rounded outwards, so pixels that a fractional clip edge only touches are still covered.
    const QRect clip = painter.clipBoundingRect().toAlignedRect();
    ReplayOverlay(painter, shown_, &clip);
}

}  // namespace vmd
