#pragma once
// Draws the measurement overlays of the document over the picture: reference
// rectangle and guide lines, cross line, base lines, measurement base, distances and
// areas with their values and names, the operation in progress and the image-corner
// construction. The same routine serves the screen and the printer: it only needs a
// QPainter (a widget, a QImage or a printer) and the image-to-screen mapping.
#include <QPainter>

#include "document/document.h"
#include "geometry/calibration.h"
#include "view/overlay/label_typesetter.h"
#include "view/overlay/overlay_recording.h"
#include "view/overlay/overlay_state.h"
#include "view/overlay/plane_labels.h"

namespace vmd {

// One plane. setting 1: the current plane in the first colour set, with handles.
// setting 2: the parked plane of the two-plane setting (as SwapBDS would bring it in)
// in the second colour set, without handles; nothing when no plane is parked.
void DrawBase(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state,
              int setting);

// Everything the picture view shows after painting the picture: the current plane,
// then in the two-plane setting the parked plane in grey.
void DrawOverlays(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state);

// What DrawOverlays would draw with `painter` (its device, transform and clip), added to
// `out` and not drawn. When the document cannot be drawn whole, what came before the
// failure is in `out` and the error is thrown. A view that draws again and again keeps
// its labels in `kept`.
void RecordOverlays(QPainter& painter, const Document& doc, const ViewMapping& view, const OverlayState& state,
                    OverlayRecording& out, KeptLabels* kept = nullptr);

}  // namespace vmd
