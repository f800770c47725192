/*
 * Ties the three corner snap commands to one setting and gives the snapping to its two users, the
 * press of a click and the loupe. Both go through snapAt, which reads the setting, the mode and
 * the step anew on each call, so a menu choice counts from the next point on. The callbacks hold
 * this controller, so it must live as long as the pointer input and the loupe can call them.
 */
#include "app/controllers/corner_snap_controller.h"

#include <QAction>

#include "app/controllers/command_table.h"
#include "app/controllers/loupe_controller.h"
#include "app/controllers/shown_picture.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "editing/keyboard_placement.h"
#include "editing/pointer_input.h"
#include "geometry/ufunc.h"
#include "imaging/corner_snap.h"

namespace vmd {

namespace {

struct UseCommand {
    const char* name;
    const char* frame;
    CornerSnapUse use;
};
constexpr UseCommand kUses[] = {
    {"cornerSnapNever", "mnCornerSnapNeverClick", kCornerSnapNever},
    {"cornerSnapReference", "mnCornerSnapReferenceClick", kCornerSnapReference},
    {"cornerSnapEveryPoint", "mnCornerSnapEveryPointClick", kCornerSnapEveryPoint},
};

// The clicks that place a corner of a reference rectangle: four corners, six points, and
// the second click of adjusting a corner, which places it anew.
bool PlacesReferenceCorner(Mode mode, int32_t step) {
    return mode == Mode::ReferenceFourCorners || mode == Mode::ReferenceSixPoints ||
           (mode == Mode::ReferenceAdjust && step == 1);
}

}  // namespace

CornerSnapController::CornerSnapController(const Document& doc, AppSettings& settings, const ShownPicture& picture,
                                           Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), picture_(picture), parts_(parts) {
    for (const UseCommand& c : kUses)
        parts_.commands.bind(QString::fromLatin1(c.name), c.frame, [this, use = c.use] { settings_.CornerSnap = use; });
    parts_.pointer.setPressRefiner([this](const PointerContext& at, TDPoint p) {
        // A point moved by keys is taken as it stands; snapping it here would undo the fine
        // placement.
        if (parts_.loupe.placement().placedByKeys()) return p;
        return snapAt(p, at.view.DispScale).value_or(p);
    });
    parts_.loupe.setPointSnap([this](TDPoint p, double dispScale) { return snapAt(p, dispScale); });
}

void CornerSnapController::applySettings() {
    // setChecked does not emit triggered, so the bound handlers do not run and the setting is not
    // written back. A value outside the table leaves the menu as it was.
    for (const UseCommand& c : kUses)
        if (c.use == settings_.CornerSnap) parts_.commands.action(QString::fromLatin1(c.name))->setChecked(true);
}

bool CornerSnapController::snapsInThisMode() const {
    switch (settings_.CornerSnap) {
        case kCornerSnapEveryPoint: return WaitsForPoint(doc_.mode());
        case kCornerSnapReference: return PlacesReferenceCorner(doc_.mode(), doc_.OperationStep);
        default: return false;
    }
}

std::optional<TDPoint> CornerSnapController::snapAt(TDPoint p, double dispScale) const {
    // Tested first, so the image is searched when there is a picture and the mode takes a snapped
    // point. The search radius then follows the view's scale.
    if (!picture_.has() || !snapsInThisMode()) return std::nullopt;
    const std::optional<TDPoint> at = SnapToCorner(picture_.shown.image(), p, CornerSnapRadius(dispScale));
    if (!at) return std::nullopt;
    // Kept as the work files keep every click: 4 decimals.
    return TDPoint{RoundTo4Decimals(at->x), RoundTo4Decimals(at->y)};
}

}  // namespace vmd
