#include "app/controllers/loupe_controller.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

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

namespace {

// Where the click will put the point: a ring with a dot, in a colour no overlay uses.
void PaintSnapMark(QPainter& painter, TPoint at) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 140, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(at.x, at.y), 7, 7);
    painter.setBrush(QColor(255, 140, 0));
    painter.drawEllipse(QPointF(at.x, at.y), 1.5, 1.5);
    painter.restore();
}

}  // namespace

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
    placement_->setMoveStart([this]() -> std::optional<QPoint> {
        const ViewMapping& view = parts_.view.mapping();
        const std::optional<TDPoint> at = placement_->pointerOnView() ? snapped(view) : std::nullopt;
        if (!at) return std::nullopt;
        const TPoint s = ViewFromImage(view, *at);
        return QPoint(s.x, s.y);
    });
    // The screen pointer goes where the keys put it, so the mouse carries on from there.
    connect(placement_, &KeyboardPlacement::moved, this, [this](QPoint at) {
        QCursor::setPos(parts_.view.mapToGlobal(at));
        follow();
    });
}

LoupeController::~LoupeController() = default;

bool LoupeController::waitsForPoint() const { return WaitsForPoint(doc_.mode()); }

std::optional<TDPoint> LoupeController::snapped(const ViewMapping& view) const {
    // Keys place the point exactly; SHIFT puts it on the plane's horizontal or vertical.
    if (!snap_ || !waitsForPoint() || placement_->placedByKeys() ||
        QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        return std::nullopt;
    const QPoint pointer = placement_->pointer();
    return snap_(ImageFromView(view, TPoint{pointer.x(), pointer.y()}), view.DispScale);
}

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
    const std::optional<TDPoint> snap = snapped(view);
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
                      if (snap) PaintSnapMark(lens, ViewFromImage(lensView, *snap));
                  });
}

}  // namespace vmd
