/*
 * Turns mouse and SHIFT events on the picture into clicks, zoom gestures and rubber band updates.
 * The handlers map each view position to image coordinates and pass it to MouseMoveAction, which
 * decides whether the band may follow. chord_ holds the buttons down and gesture_ the zoom chosen
 * so far. When the last button goes up, the release either runs that zoom or stores the press
 * point and hands the click to the functions of the current mode's family. A mode change first
 * ends the band and drops pending links.
 */
#include "editing/pointer_input.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "editing/pointer_modes.h"
#include "geometry/calibration.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// The zoom gesture starts beyond this many view pixels from the press.
constexpr double kGesturePixels = 30;

uint8_t ButtonBit(Qt::MouseButton b) {
    if (b == Qt::LeftButton) return kButtonLeft;
    if (b == Qt::RightButton) return kButtonRight;
    return kButtonNone;
}

uint8_t ButtonBits(Qt::MouseButtons b) {
    return static_cast<uint8_t>(((b & Qt::LeftButton) ? kButtonLeft : 0) | ((b & Qt::RightButton) ? kButtonRight : 0));
}

TPoint ViewPos(const QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    return {p.x(), p.y()};
}

// Drops the link prepared for a continuous distance that was never stored.
void DropPendingLinks(Document& doc) {
    DropPendingLink(doc.Plane);
    DropPendingLink(doc.OtherPlane);
}

// The clicks of each family of modes.
struct FamilyClicks {
    ModeFamily family;
    void (*left)(ClickContext&);
    void (*right)(ClickContext&);
};

// CrossLine, ImageRange and Zoom share one pair of functions, so that pair sees the clicks of all
// three. A family without a row here gets no clicks at all.
constexpr FamilyClicks kFamilyClicks[] = {
    {ModeFamily::Reference, ReferenceLeftClick, ReferenceRightClick},
    {ModeFamily::BaseLine, BaseLineLeftClick, BaseLineRightClick},
    {ModeFamily::Distance, DistanceLeftClick, DistanceRightClick},
    {ModeFamily::Area, AreaLeftClick, AreaRightClick},
    {ModeFamily::CrossLine, MiscLeftClick, MiscRightClick},
    {ModeFamily::ImageRange, MiscLeftClick, MiscRightClick},
    {ModeFamily::Zoom, MiscLeftClick, MiscRightClick},
};

// nullptr for the idle mode, whose clicks do nothing.
const FamilyClicks* ClicksOf(Mode mode) {
    const ModeFamily family = ModeRowOf(mode).family;
    for (const FamilyClicks& f : kFamilyClicks)
        if (f.family == family) return &f;
    return nullptr;
}

}  // namespace

PointerInput::PointerInput(Document& doc, PointerHost& host, ViewZoom& zoom)
    : doc_(doc), host_(host), zoom_(zoom), band_(doc, host) {}

void PointerInput::pictureMousePressed(const PointerContext& at, TPoint pos, uint8_t button, uint8_t held, bool shift) {
    ErrorFrame frame("Ik5Disp1MouseDown");
    if (button != kButtonLeft && button != kButtonRight) return;
    band_.setShiftHeld(shift);
    const bool fresh = chord_ == kButtonNone;
    // The band goes away while a button is held and comes back at the release.
    if (fresh) band_.DrawTrace({-1, -1});
    const TDPoint p = ImageFromView(at.view, pos);
    cursorPoint_ = p;
    if (fresh) {
        pressPoint_ = p;
        // The refiner moves only a left press without SHIFT; the point goes through Snap in either
        // case. A second button pressed later leaves both points alone, so the gesture and a
        // possible click start from the first press.
        clickPoint_ = band_.Snap(refiner_ && button == kButtonLeft && !shift ? refiner_(at, p) : p);
    }
    chord_ = static_cast<uint8_t>((held | button) & (kButtonLeft | kButtonRight));
    MouseMoveAction(at, p);
}

void PointerInput::pictureMouseReleased(const PointerContext& at, TPoint pos, uint8_t button, uint8_t /*held*/,
                                   bool shift) {
    ErrorFrame frame("Ik5Disp1MouseUp");
    if (button != kButtonLeft && button != kButtonRight) return;
    band_.setShiftHeld(shift);
    TDPoint p = ImageFromView(at.view, pos);
    cursorPoint_ = p;
    // A release whose press this handler never saw (it went to a dialog, say) carries out
    // nothing: its press point would be that of an older click.
    const bool pressed = (chord_ & button) != 0;
    // Releasing right from chord 3 leaves 1, so nothing is carried out until left goes up too.
    chord_ = static_cast<uint8_t>(chord_ & ~button);
    MouseMoveAction(at, p);
    if (chord_ != kButtonNone || !pressed) return;
    if (gesture_ == 0) {
        p = band_.Snap(p);
        StoreClickPoint();
        if (button == kButtonRight) MouseRightClick(at, p);
        else MouseLeftClick(at, p);
        band_.DrawTrace(p);
        return;
    }
    const uint8_t gesture = gesture_;
    // Cleared before the zoom runs: a value left here would let the next one-button drag count as
    // a gesture, and it stays cleared even if the zoom throws.
    gesture_ = 0;
    switch (gesture) {
    case 1:
        zoom_.ZoomWindow(pressPoint_, p);
        break;
    case 2:
        zoom_.ZoomPre();
        break;
    default:
        zoom_.ZoomAll();
        break;
    }
    // The band was taken away at the press; it follows the pointer again at once.
    band_.DrawTrace(p);
}

// The press of the click carried out becomes InputPoints[OperationStep + 1], where the modes
// find it; until the release the document keeps only the accepted points.
void PointerInput::StoreClickPoint() {
    const int32_t at = CheckedAdd(doc_.OperationStep, 1);
    // At step 1 the array gets length 3 and the click lands in element 2. The resize also cuts off
    // anything beyond that element.
    doc_.InputPoints.resize(OneBasedLength(doc_.OperationStep, 2));
    At(doc_.InputPoints, at) = clickPoint_;
}

void PointerInput::pictureMouseMoved(const PointerContext& at, TPoint pos, bool shift) {
    ErrorFrame frame("Ik5Disp1MouseMove");
    band_.setShiftHeld(shift);
    const TDPoint p = ImageFromView(at.view, pos);
    cursorPoint_ = p;
    if (MouseMoveAction(at, p)) band_.DrawTrace(p);
}

void PointerInput::windowKeyPressed(const PointerContext& at, bool shift) {
    ErrorFrame frame("FormKeyDown");
    if (!shift) return;
    band_.setShiftHeld(true);
    // A key event brings no position, so the last band point stands in for the pointer.
    const TDPoint last = band_.LastTracePoint();
    if (MouseMoveAction(at, last)) band_.DrawTrace(last);
}

void PointerInput::windowKeyReleased(const PointerContext& at, bool shift) {
    ErrorFrame frame("FormKeyUp");
    if (shift) return;
    band_.setShiftHeld(false);
    // Redraws from cursorPoint_, the raw pointer position, because the last band point may be a
    // snapped one.
    if (MouseMoveAction(at, cursorPoint_)) band_.DrawTrace(cursorPoint_);
}

void PointerInput::press(const PointerContext& at, const QMouseEvent& e) {
    pictureMousePressed(at, ViewPos(e), ButtonBit(e.button()), ButtonBits(e.buttons()),
                      e.modifiers().testFlag(Qt::ShiftModifier));
}

void PointerInput::release(const PointerContext& at, const QMouseEvent& e) {
    pictureMouseReleased(at, ViewPos(e), ButtonBit(e.button()), ButtonBits(e.buttons()),
                    e.modifiers().testFlag(Qt::ShiftModifier));
}

void PointerInput::move(const PointerContext& at, const QMouseEvent& e) {
    pictureMouseMoved(at, ViewPos(e), e.modifiers().testFlag(Qt::ShiftModifier));
}

// The SHIFT key's own events report the modifier inconsistently across platforms; the
// key itself says whether it went down or up.
void PointerInput::keyPressed(const PointerContext& at, const QKeyEvent& e) {
    windowKeyPressed(at, e.key() == Qt::Key_Shift || e.modifiers().testFlag(Qt::ShiftModifier));
}

void PointerInput::keyReleased(const PointerContext& at, const QKeyEvent& e) {
    // Letting go of SHIFT yields false whatever the modifiers say. Letting go of another key while
    // SHIFT stays down yields true, and windowKeyReleased then ignores it.
    windowKeyReleased(at, e.key() != Qt::Key_Shift && e.modifiers().testFlag(Qt::ShiftModifier));
}

bool PointerInput::MouseMoveAction(const PointerContext& at, TDPoint p) {
    ErrorFrame frame("MouseMoveAction");
    if (chord_ == kButtonNone) {
        band_.HideGesture();
        return true;
    }
    const double scale = at.view.DispScale;
    // Both buttons must be down to start a gesture, but once started it follows the pointer with
    // one button left. The points are in image pixels, so the limit is divided by the scale: at
    // scale 2 it is 15. Coming back inside the limit keeps the last gesture instead of cancelling
    // it.
    if ((chord_ == (kButtonLeft | kButtonRight) || gesture_ != 0) && Distance(pressPoint_, p) > kGesturePixels / scale) {
        // Quadrant 0 is right and down on the screen and selects ZoomWindow; 1 and 2, both to the
        // left, select ZoomPre; 3, right and up, selects ZoomAll.
        const int quadrant = static_cast<int>(Angle(pressPoint_, p) / 90);
        gesture_ = quadrant == 0 ? 1 : (quadrant == 3 ? 3 : 2);
    }
    if (gesture_ != 0) band_.ShowGesture(gesture_, pressPoint_, p);
    else band_.HideGesture();
    // SHIFT going down feeds LastTracePoint back into this method, so it has to follow the pointer
    // during a drag too, although no band is drawn.
    band_.setLastTracePoint(p);
    return false;
}

void PointerInput::MouseLeftClick(const PointerContext& at, TDPoint p) {
    const int mode = doc_.ModeCode;
    ErrorFrame frame("MouseLeftClick  [uCommand = %d]", mode);
    ClickContext c{doc_, *this, host_, zoom_, band_, pick_, at, p, doc_.OperationStep};
    if (const FamilyClicks* clicks = ClicksOf(doc_.mode())) clicks->left(c);
    host_.showGuidance();
}

void PointerInput::MouseRightClick(const PointerContext& at, TDPoint p) {
    const int mode = doc_.ModeCode;
    ErrorFrame frame("MouseRightClick  [uCommand = %d]", mode);
    ClickContext c{doc_, *this, host_, zoom_, band_, pick_, at, p, doc_.OperationStep};
    if (const FamilyClicks* clicks = ClicksOf(doc_.mode())) clicks->right(c);
    host_.showGuidance();
}

// Passing the current mode restarts that mode, which is how CancelOperation uses it. The step is
// back at 0 before the host is told.
void PointerInput::setMode(Mode mode) {
    ErrorFrame frame("SetCommand");
    CommandChanging();
    doc_.ModeCode = static_cast<uint8_t>(mode);
    doc_.OperationStep = 0;
    host_.showMode();
}

void PointerInput::CommandChanging() {
    band_.EndTrace();
    DropPendingLinks(doc_);
}

void PointerInput::StartTrace(uint8_t mode, TDPoint p, TDPoint anchor1, TDPoint anchor2, int32_t colour) {
    band_.StartTrace(mode, p, anchor1, anchor2, colour);
}

void PointerInput::EndTrace() { band_.EndTrace(); }

void PointerInput::ForgetTrace() { band_.Forget(); }

// TraceMode counts by itself because the cross line has its band running without any point placed.
bool PointerInput::OperationInProgress() const { return doc_.OperationStep > 0 || doc_.TraceMode != 0; }

void PointerInput::CancelOperation() {
    ErrorFrame frame("CancelOperation");
    if (!OperationInProgress()) return;
    setMode(doc_.mode() == Mode::CrossLine ? Mode::Idle : doc_.mode());
    host_.Repaint();
}

}  // namespace vmd
