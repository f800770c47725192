#include "editing/keyboard_placement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "document/document.h"
#include "editing/pointer_input.h"

namespace vmd {

namespace {

constexpr int kShiftStep = 10;

}  // namespace

PlacementKey PlacementKeyOf(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    // Other modifiers belong to shortcuts of the window.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const int n = (modifiers & Qt::ShiftModifier) ? kShiftStep : 1;
    switch (key) {
        case Qt::Key_Left: return {PlacementKey::Move, {-n, 0}};
        case Qt::Key_Right: return {PlacementKey::Move, {n, 0}};
        case Qt::Key_Up: return {PlacementKey::Move, {0, -n}};
        case Qt::Key_Down: return {PlacementKey::Move, {0, n}};
        // A held Space clicks once, not once per repeat.
        case Qt::Key_Space: return autoRepeat ? PlacementKey{} : PlacementKey{PlacementKey::Click, {}};
        default: return {};
    }
}

KeyboardPlacement::KeyboardPlacement(QWidget& view, Document& doc, PointerInput& input,
                                     std::function<PointerContext()> context, Guard guard)
    : QObject(&view), view_(view), doc_(doc), input_(input), context_(std::move(context)), guard_(std::move(guard)) {
    view.installEventFilter(this);
}

bool KeyboardPlacement::eventFilter(QObject* watched, QEvent* e) {
    if (watched != &view_) return false;
    switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
            // The screen pointer follows a key move, and its own move arrives at the
            // same pixel: that one is no move of the mouse.
            if (e->type() == QEvent::MouseMove && at != pointer_) byKeys_ = false;
            pointer_ = at;
            onView_ = true;
            return false;
        }
        case QEvent::Leave:
            onView_ = false;
            byKeys_ = false;
            emit left();
            return false;
        case QEvent::KeyPress: return keyPressed(*static_cast<QKeyEvent*>(e));
        default: return false;
    }
}

bool KeyboardPlacement::keyPressed(const QKeyEvent& e) {
    if (!WaitsForPoint(doc_.mode())) return false;
    const PlacementKey key = PlacementKeyOf(e.key(), e.modifiers(), e.isAutoRepeat());
    if (key.kind == PlacementKey::None) return false;
    const bool shift = e.modifiers().testFlag(Qt::ShiftModifier);
    if (!onView_) {
        // The pointer is elsewhere (at the menu that entered the mode): the first key
        // brings it to the middle of the view, where the user sees it, and places nothing.
        pointer_ = QPoint(view_.width() / 2, view_.height() / 2);
        onView_ = true;
        const TPoint at{pointer_.x(), pointer_.y()};
        guard_([&] { input_.pictureMouseMoved(context_(), at, shift); });
        emit moved(pointer_);
        return true;
    }
    if (key.kind == PlacementKey::Move) {
        if (!byKeys_ && moveStart_)
            if (const std::optional<QPoint> start = moveStart_()) pointer_ = *start;
        byKeys_ = true;
        // The pointer stays on the view, where its events would come from.
        pointer_ = QPoint(std::clamp(pointer_.x() + key.step.x(), 0, std::max(0, view_.width() - 1)),
                          std::clamp(pointer_.y() + key.step.y(), 0, std::max(0, view_.height() - 1)));
        onView_ = true;
        const TPoint at{pointer_.x(), pointer_.y()};
        guard_([&] { input_.pictureMouseMoved(context_(), at, shift); });
        emit moved(pointer_);
        return true;
    }
    // A click as the left button gives it: pressed and released where the pointer stands.
    const TPoint at{pointer_.x(), pointer_.y()};
    guard_([&] {
        input_.pictureMousePressed(context_(), at, kButtonLeft, kButtonLeft, shift);
        input_.pictureMouseReleased(context_(), at, kButtonLeft, kButtonNone, shift);
    });
    return true;
}

}  // namespace vmd
