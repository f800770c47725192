#include "app/controllers/picture_input_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/controllers/command_table.h"
#include "app/controllers/loupe_controller.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

PictureInputController::PictureInputController(const Document& doc, const ShownPicture& picture, Parts parts,
                                               QObject* parent)
    : QObject(parent), doc_(doc), picture_(picture), parts_(parts) {
    ImageView& view = parts_.view;
    view.setOverlayChangeFinder(
        [this](QPainter& painter, const ViewMapping& mapping) { return findOverlayChanges(painter, mapping); });
    view.setOverlayPainter([this](QPainter& painter, const ViewMapping&) { overlay_.draw(painter); });
    view.setBandPainter([this](QPainter& painter, const ViewMapping& mapping) {
        parts_.pointer.PaintBand(painter, mapping);
        parts_.loupe.paint(painter, mapping);
    });
    connect(&view, &ImageView::mousePressed, this, [this](QMouseEvent* e) { forward(MouseEvent::Press, *e); });
    // A quick second click arrives as a double click in place of its press; it is a click
    // like any other, whose release would otherwise be carried out for no press.
    connect(&view, &ImageView::mouseDoubleClicked, this, [this](QMouseEvent* e) { forward(MouseEvent::Press, *e); });
    connect(&view, &ImageView::mouseReleased, this, [this](QMouseEvent* e) { forward(MouseEvent::Release, *e); });
    connect(&view, &ImageView::mouseMoved, this, [this](QMouseEvent* e) { forward(MouseEvent::Move, *e); });
    // The window previews every key of its widgets for SHIFT.
    qApp->installEventFilter(this);
}

PictureInputController::~PictureInputController() { qApp->removeEventFilter(this); }

bool PictureInputController::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, e);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == &parts_.commands.window() && picture_.has()) {
        // A key that is not accepted travels up to the parents; each of them sees it again,
        // which pointer input takes as the same state once more.
        const auto* key = static_cast<QKeyEvent*>(e);
        parts_.commands.runGuarded([&] {
            if (e->type() == QEvent::KeyPress) parts_.pointer.keyPressed(parts_.display.pointerContext(), *key);
            else parts_.pointer.keyReleased(parts_.display.pointerContext(), *key);
        });
    }
    return QObject::eventFilter(watched, e);
}

void PictureInputController::forward(MouseEvent kind, const QMouseEvent& e) {
    if (!picture_.has()) return;
    PointerInput& pointer = parts_.pointer;
    const PointerContext at = parts_.display.pointerContext();
    parts_.commands.runGuarded([&pointer, &at, &e, kind] {
        switch (kind) {
            case MouseEvent::Press: pointer.press(at, e); break;
            case MouseEvent::Release: pointer.release(at, e); break;
            case MouseEvent::Move: pointer.move(at, e); break;
        }
    });
}

// A drawing that fails shows what was drawn before the failure, on the whole layer.
std::optional<QRegion> PictureInputController::findOverlayChanges(QPainter& painter, const ViewMapping& view) {
    try {
        ErrorFrame frame("Ik5Disp1EndDispImage");
        std::optional<QRegion> changed = overlay_.update(painter, doc_, view, parts_.display.overlayState());
        parts_.commands.paintSucceeded();
        return changed;
    } catch (const std::exception& e) {
        parts_.commands.reportPaintFailure(e.what());
        return std::nullopt;
    }
}

}  // namespace vmd
