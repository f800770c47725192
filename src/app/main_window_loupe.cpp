// The loupe and keyboard placement on the picture view: both serve placing a point, so
// both act only while the mode waits for one.
#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "app/main_window.h"
#include "app/measure_list_panel.h"
#include "editing/keyboard_placement.h"
#include "editing/pointer_input.h"
#include "view/image_view.h"
#include "view/loupe.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

void MainWindow::buildViewExtras() {
    loupe_ = std::make_unique<Loupe>();
    placement_ = new KeyboardPlacement(
        *view_, doc_, *pointer_, [this] { return pointerContext(); },
        [this](const std::function<void()>& step) { runGuarded(step); });
    bindLoupe();
    bindMeasureList();
}

void MainWindow::bindLoupe() {
    bind(QStringLiteral("showLoupe"), "mnLoupeClick", [this] {
        settings_.LoupeFlag = action(QStringLiteral("showLoupe"))->isChecked();
        loupe_->setEnabled(settings_.LoupeFlag);
        view_->updateBand();
    });
    // Between the moves only the band layer is painted, the loupe with it; while no point
    // is awaited a move paints nothing for it.
    const auto follow = [this] {
        if (loupe_->enabled() && WaitsForPoint(doc_.mode())) view_->updateBand();
    };
    connect(view_, &ImageView::mouseMoved, this, follow);
    connect(placement_, &KeyboardPlacement::left, this, follow);
    // The screen pointer goes where the keys put it, so the mouse carries on from there.
    connect(placement_, &KeyboardPlacement::moved, this, [this, follow](QPoint at) {
        QCursor::setPos(view_->mapToGlobal(at));
        follow();
    });
}

void MainWindow::paintLoupe(QPainter& painter, const ViewMapping& view) {
    if (!loupe_->enabled() || !WaitsForPoint(doc_.mode()) || !placement_->pointerOnView()) {
        loupe_->hide();
        return;
    }
    loupe_->showAt(placement_->pointer());
    // The lines of the overlays and the band; labels would only cover the picture there.
    OverlayState state = overlayState();
    state.Views.Text = false;
    state.Views.SpaceName = false;
    loupe_->paint(painter, view_->picture().image(), view, view_->size(),
                  [&](QPainter& lens, const ViewMapping& lensView) {
                      try {
                          DrawOverlays(lens, doc_, lensView, state);
                      } catch (const std::exception& e) {
                          reportPaintFailure(e.what());
                      }
                      pointer_->PaintBand(lens, lensView);
                  });
}

void MainWindow::applyViewExtras() {
    action(QStringLiteral("showLoupe"))->setChecked(settings_.LoupeFlag);
    loupe_->setEnabled(settings_.LoupeFlag);
    action(QStringLiteral("showMeasureList"))->setChecked(settings_.MeasureListFlag);
    measureList_->setVisible(settings_.MeasureListFlag);
}

}  // namespace vmd
