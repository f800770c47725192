#pragma once
// Pointer input on the picture: presses, releases and moves of the mouse and the SHIFT
// key become clicks in the current operation mode, the two-button zoom gesture and the
// rubber band between clicks. A click is carried out when its button is released; the
// point it stores is the press position, snapped while SHIFT is held.
//
// Pointer input is the only writer of the mode: setMode ends the operation in progress,
// sets the mode and then tells the host, which only shows it. The main window owns one
// PointerInput, implements PointerHost for it and
//  - forwards the picture view's mouse events and the window's key events (press(),
//    release(), move(), keyPressed(), keyReleased(), or the window's picture mouse handlers), each with
//    the PointerContext of the moment,
//  - changes the mode through setMode,
//  - gives PaintBand to the view as its band painter.
#include <QPainter>
#include <cstdint>
#include <functional>

#include "document/document.h"
#include "editing/pointer_host.h"
#include "editing/rubber_band.h"
#include "editing/view_zoom.h"
#include "geometry/records.h"

class QKeyEvent;
class QMouseEvent;

namespace vmd {

// Buttons as bits; both together make the chord of the zoom gesture.
enum PointerButton : uint8_t { kButtonNone = 0, kButtonLeft = 1, kButtonRight = 2 };

// What the first click of a two-click adjust operation picked, for the second click.
struct PickState {
    int32_t AdjustVertex = 0;    // ReferenceAdjust: +k / -k for corner k (see SearchBasePointNo)
    uint8_t SlideAdjust = 0;     // ReferenceAdjust: 1 when the corner slides along a side line
    int32_t LineAdjustEnd = 0;   // BaseLineAdjust: +1/+2 ends of line W, -1/-2 ends of line H, 0 none
    int32_t UnitAdjustEnd = 0;   // BaseUnitAdjust: 1 or 2 = BaseUnit[1] or [2], 0 none
    int32_t AdjustEnd = 0;       // DistanceAdjust: 1 = P1, 2 = P2 of SelDistanceNo, 0 none
    int32_t AdjustPartner = 0;   // DistanceAdjust: the chained distance sharing the picked end, 0 none
    int32_t SelSpaceVertex = -1; // SpaceAdjust: picked vertex of SpaceList[SelSpaceNo], -1 none
};

class PointerInput {
public:
    PointerInput(Document& doc, PointerHost& host, ViewZoom& zoom);

    // --- Events of the picture view, positions in view pixels -------------------------
    // button: the button pressed or released; held: the buttons held after the event.
    void pictureMousePressed(const PointerContext& at, TPoint pos, uint8_t button, uint8_t held, bool shift);
    void pictureMouseReleased(const PointerContext& at, TPoint pos, uint8_t button, uint8_t held, bool shift);
    void pictureMouseMoved(const PointerContext& at, TPoint pos, bool shift);
    // Keys of the window: SHIFT going down snaps the band at once, going up frees it.
    void windowKeyPressed(const PointerContext& at, bool shift);
    void windowKeyReleased(const PointerContext& at, bool shift);

    // The same from Qt events (other buttons than left and right are ignored).
    void press(const PointerContext& at, const QMouseEvent& e);
    void release(const PointerContext& at, const QMouseEvent& e);
    void move(const PointerContext& at, const QMouseEvent& e);
    void keyPressed(const PointerContext& at, const QKeyEvent& e);
    void keyReleased(const PointerContext& at, const QKeyEvent& e);

    // --- Routines -------------------------------------------------------------------------
    // Gesture tracking; true when no button is held, so that the band may follow.
    bool MouseMoveAction(const PointerContext& at, TDPoint p);
    // A click at image point p in the current mode; both end with showGuidance.
    void MouseLeftClick(const PointerContext& at, TDPoint p);
    void MouseRightClick(const PointerContext& at, TDPoint p);

    // --- Command routing ------------------------------------------------------------------
    // The only way the mode changes: the operation in progress ends (CommandChanging),
    // ModeCode = mode, OperationStep = 0, then the host shows the new mode (showMode).
    void setMode(Mode mode);
    // Ends the operation in progress: the band ends and a chain link prepared for a
    // distance not yet stored is dropped, on both planes, so no stored distance names
    // an element that does not exist.
    void CommandChanging();
    // The rubber band of a command that starts one itself (the cross line).
    void StartTrace(uint8_t mode, TDPoint p, TDPoint anchor1, TDPoint anchor2, int32_t colour);
    void EndTrace();
    // "最初から": the band is forgotten without drawing.
    void ForgetTrace();

    // --- The operation in progress ----------------------------------------------------------
    // True while an operation waits for its next point: points placed, or a band following
    // the pointer.
    bool OperationInProgress() const;
    // Cancels the operation in progress as taking back its points one by one with the right
    // button would: the band, the points placed and a link prepared for the next distance
    // of a chain go, and the mode starts afresh (the cross line, which has no points to take
    // back, ends as its right click ends it). Nothing when no operation is in progress.
    void CancelOperation();
    // The band painter of the picture view.
    void PaintBand(QPainter& painter, const ViewMapping& view) const { band_.Paint(painter, view); }
    // Moves the point of a left press before it is taken (the corner snap). Not asked while
    // SHIFT is held: the point then goes onto the plane's horizontal or vertical.
    using PressRefiner = std::function<TDPoint(const PointerContext& at, TDPoint p)>;
    void setPressRefiner(PressRefiner refiner) { refiner_ = std::move(refiner); }

    // --- State ----------------------------------------------------------------------------
    uint8_t ButtonChord() const { return chord_; }
    uint8_t ZoomGesture() const { return gesture_; }
    TDPoint PressPoint() const { return pressPoint_; }
    // The point the click of the buttons held will store: the press, snapped.
    TDPoint ClickPoint() const { return clickPoint_; }
    TDPoint CursorPoint() const { return cursorPoint_; }
    const PickState& pick() const { return pick_; }
    const RubberBand& band() const { return band_; }

private:
    void StoreClickPoint();

    Document& doc_;
    PointerHost& host_;
    ViewZoom& zoom_;
    RubberBand band_;
    PickState pick_;
    PressRefiner refiner_;
    uint8_t chord_ = 0;
    uint8_t gesture_ = 0;
    TDPoint pressPoint_{-1, -1};
    TDPoint clickPoint_{-1, -1};
    TDPoint cursorPoint_{-1, -1};
};

}  // namespace vmd
