#include "app/controllers/loupe_controller.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "editing/keyboard_placement.h"
#include "editing/pointer_input.h"
#include "view/image_view.h"
#include "view/loupe.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

LoupeController::LoupeController(Document& doc, AppSettings& settings, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), parts_(parts), loupe_(std::make_unique<Loupe>()) {
    placement_ = new KeyboardPlacement(
        parts_.view, doc_, parts_.pointer, [this] { return parts_.display.pointerContext(); },
        [this](const std::function<void()>& step) { parts_.commands.runGuarded(step); });
    parts_.commands.bind(QStringLiteral("showLoupe"), "mnLoupeClick", [this] {
        settings_.LoupeFlag = parts_.commands.checked("showLoupe");
        loupe_->setEnabled(settings_.LoupeFlag);
        parts_.view.updateBand();
    });
    // Between the moves only the band layer is painted, the loupe with it; while no point
    // is awaited a move paints nothing for it.
    connect(&parts_.view, &ImageView::mouseMoved, this, [this] { follow(); });
    connect(placement_, &KeyboardPlacement::left, this, [this] { follow(); });
    // The screen pointer goes where the keys put it, so the mouse carries on from there.
    connect(placement_, &KeyboardPlacement::moved, this, [this](QPoint at) {
        QCursor::setPos(parts_.view.mapToGlobal(at));
        follow();
    });
}

LoupeController::~LoupeController() = default;

bool LoupeController::waitsForPoint() const { return WaitsForPoint(doc_.mode()); }

void LoupeController::follow() {
    if (loupe_->enabled() && waitsForPoint()) parts_.view.updateBand();
}

void LoupeController::applySettings() {
    parts_.commands.action(QStringLiteral("showLoupe"))->setChecked(settings_.LoupeFlag);
    loupe_->setEnabled(settings_.LoupeFlag);
}

void LoupeController::paint(QPainter& painter, const ViewMapping& view) {
    if (!loupe_->enabled() || !waitsForPoint() || !placement_->pointerOnView()) {
        loupe_->hide();
        return;
    }
    loupe_->showAt(placement_->pointer());
    // The lines of the overlays and the band; labels would only cover the picture there.
    OverlayState state = parts_.display.overlayState();
    state.Views.Text = false;
    state.Views.SpaceName = false;
    loupe_->paint(painter, parts_.view.picture().image(), view, parts_.view.size(),
                  [&](QPainter& lens, const ViewMapping& lensView) {
                      try {
                          DrawOverlays(lens, doc_, lensView, state);
                      } catch (const std::exception& e) {
                          parts_.commands.reportPaintFailure(e.what());
                      }
                      parts_.pointer.PaintBand(lens, lensView);
                  });
}

}  // namespace vmd
