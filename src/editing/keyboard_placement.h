#pragma once
// Placing points with the keyboard: while a point is awaited, the arrow keys move the
// pointer by one view pixel (by ten with SHIFT) and Space clicks where it stands, so a
// corner can be set exactly at high zoom without a steady hand. The moves and the click
// go through pointer input like those of the mouse, so the rubber band follows. While the
// pointer is off the view (the mode was entered from the menu), the first key brings it
// to the middle of the view and does nothing else.
//
// Installed as an event filter on the picture view: it takes the view's arrow and Space
// keys while a point is awaited and watches the view's mouse events to know where the
// pointer stands. Other keys pass on untouched.
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "editing/pointer_host.h"

class QKeyEvent;
class QWidget;

namespace vmd {

class Document;
class PointerInput;

// What a key does while a point is awaited.
struct PlacementKey {
    enum Kind { None, Move, Click } kind = None;
    QPoint step;  // Move: view pixels
};
PlacementKey PlacementKeyOf(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

class KeyboardPlacement : public QObject {
    Q_OBJECT
public:
    // context: the pointer context of the moment; guard: runs a step at the boundary of
    // the event loop (an error is reported there and goes no further).
    using Guard = std::function<void(const std::function<void()>&)>;
    KeyboardPlacement(QWidget& view, Document& doc, PointerInput& input, std::function<PointerContext()> context,
                      Guard guard);

    // Where the pointer stands in the view, as the last mouse event or key move left it.
    QPoint pointer() const { return pointer_; }
    // The pointer is on the view: a mouse event or a key move came since it last left.
    bool pointerOnView() const { return onView_; }
    // The keys placed the pointer, and the mouse has not moved it since: the point goes
    // exactly there (no corner snap).
    bool placedByKeys() const { return byKeys_; }
    // Where the first key move starts instead of the pointer: the view pixel of the
    // snapped point that the loupe shows, when there is one.
    using MoveStart = std::function<std::optional<QPoint>()>;
    void setMoveStart(MoveStart start) { moveStart_ = std::move(start); }

signals:
    // The pointer was moved by a key (the window moves the screen pointer and the loupe).
    void moved(QPoint viewPos);
    // The pointer left the view.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool keyPressed(const QKeyEvent& e);

    QWidget& view_;
    Document& doc_;
    PointerInput& input_;
    std::function<PointerContext()> context_;
    Guard guard_;
    MoveStart moveStart_;
    QPoint pointer_;
    bool onView_ = false;
    bool byKeys_ = false;
};

}  // namespace vmd
