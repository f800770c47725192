#pragma once
// Pointer input on the picture: presses, releases and moves of the mouse and the SHIFT
// key become clicks in the current operation mode, the two-button zoom gesture and the
// rubber band between clicks. A click is carried out when its button is released; the
// point it stores is the press position, snapped while SHIFT is held.
//
// The main window owns one PointerInput, implements PointerHost for it and
//  - forwards the picture view's mouse events and the window's key events (press(),
//    release(), move(), keyPressed(), keyReleased(), or the Ik5Disp1* forms),
//  - calls CommandChanging() first thing in SetCommand,
//  - gives PaintBand to the view as its band painter.
#include <QPainter>
#include <cstdint>

#include "document/document.h"
#include "editing/pointer_host.h"
#include "editing/rubber_band.h"
#include "geometry/records.h"

class QKeyEvent;
class QMouseEvent;

namespace vmd {

// Buttons as bits; both together make the chord of the zoom gesture.
enum PointerButton : uint8_t { kButtonNone = 0, kButtonLeft = 1, kButtonRight = 2 };

// What the first click of a two-click adjust operation picked, for the second click.
struct PickState {
    int32_t AdjustVertex = 0;    // mode 4: +k / -k for reference corner k (see SearchBasePointNo)
    uint8_t SlideAdjust = 0;     // mode 4: 1 when the corner slides along a side line
    int32_t LineAdjustEnd = 0;   // mode 7: +1/+2 ends of line W, -1/-2 ends of line H, 0 none
    int32_t UnitAdjustEnd = 0;   // mode 9: 1 or 2 = BaseUnit[1] or [2], 0 none
    int32_t AdjustEnd = 0;       // mode 12: 1 = P1, 2 = P2 of SelDistanceNo, 0 none
    int32_t AdjustPartner = 0;   // mode 12: the chained distance sharing the picked end, 0 none
    int32_t SelSpaceVertex = -1; // mode 18: picked vertex of SpaceArry[SelSpaceNo], -1 none
};

class PointerInput {
public:
    PointerInput(Document& doc, PointerHost& host);

    // --- Events of the picture view, positions in view pixels -------------------------
    // button: the button pressed or released; held: the buttons held after the event.
    void Ik5Disp1MouseDown(TPoint pos, uint8_t button, uint8_t held, bool shift);
    void Ik5Disp1MouseUp(TPoint pos, uint8_t button, uint8_t held, bool shift);
    void Ik5Disp1MouseMove(TPoint pos, bool shift);
    // Keys of the window: SHIFT going down snaps the band at once, going up frees it.
    void FormKeyDown(bool shift);
    void FormKeyUp(bool shift);

    // The same from Qt events (other buttons than left and right are ignored).
    void press(const QMouseEvent& e);
    void release(const QMouseEvent& e);
    void move(const QMouseEvent& e);
    void keyPressed(const QKeyEvent& e);
    void keyReleased(const QKeyEvent& e);

    // --- Routines -------------------------------------------------------------------------
    // Gesture tracking; true when no button is held, so that the band may follow.
    bool MouseMoveAction(TDPoint p);
    // A click at image point p in the current mode; both end with SetStatusBar.
    void MouseLeftClick(TDPoint p);
    void MouseRightClick(TDPoint p);

    // --- For the command routing of the window ------------------------------------------
    // First step of every SetCommand: the band ends and a chain link prepared for a
    // distance not yet stored is dropped, on both planes, so no stored distance names
    // an element that does not exist.
    void CommandChanging();
    // The rubber band of a command that starts one itself (the cross line, mode 23).
    void StartTrace(uint8_t mode, TDPoint p, TDPoint anchor1, TDPoint anchor2, int32_t colour);
    void EndTrace();
    // "最初から": the band is forgotten without drawing.
    void ForgetTrace();
    // The band painter of the picture view.
    void PaintBand(QPainter& painter, const ViewMapping& view) const { band_.Paint(painter, view); }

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
    RubberBand band_;
    PickState pick_;
    uint8_t chord_ = 0;
    uint8_t gesture_ = 0;
    TDPoint pressPoint_{-1, -1};
    TDPoint clickPoint_{-1, -1};
    TDPoint cursorPoint_{-1, -1};
};

}  // namespace vmd
