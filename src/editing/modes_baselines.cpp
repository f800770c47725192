// The base-line family: the measurement base lines W and H, their adjustment, the measurement base
// by two diagonal corners and its adjustment.
#include "editing/pointer_modes.h"
#include "geometry/calibration.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// Base line W or H. The second end snaps onto the plane's horizontal (W) or vertical (H).
void NewBaseLine(ClickContext& c, bool lineW) {
    if (c.n == 0) {
        c.doc.OperationStep = 1;
        c.band.StartTrace(lineW ? 2 : 1, c.p, c.q(1), {}, c.colors().BaseLine);
        return;
    }
    if (Distance(c.q(1), c.q(2)) <= 0) return;
    EditPlane(c, [&](TPlane& plane) {
        TBaseData& base = plane.Base;
        TDPoint* ends = lineW ? base.BaseLineW : base.BaseLineH;
        ends[1] = c.q(1);
        ends[2] = c.q(2);
        (lineW ? base.BaseLineWSet : base.BaseLineHSet) = 1;
        // With one line only nothing is measured yet.
        if (base.BaseLineWSet != 1 || base.BaseLineHSet != 1) return Follow::Nothing;
        ApplyBaseUnitRule(base);
        return Follow::Calibration;
    });
    c.setMode(Mode::Idle);
    c.host.focusSizeBox(lineW ? SizeBox::W : SizeBox::H);
}

// Adjusting a base line, first click: the first end within reach, in the order W1, W2, H1, H2. Only
// lines that exist can be picked.
void PickLineEnd(ClickContext& c) {
    const TBaseData& base = c.doc.base();
    const TDPoint at = c.q(1);
    c.pick.LineAdjustEnd = 0;
    if (base.BaseLineWSet == 1 && c.WithinPick(base.BaseLineW[1], at)) c.pick.LineAdjustEnd = 1;
    else if (base.BaseLineWSet == 1 && c.WithinPick(base.BaseLineW[2], at)) c.pick.LineAdjustEnd = 2;
    else if (base.BaseLineHSet == 1 && c.WithinPick(base.BaseLineH[1], at)) c.pick.LineAdjustEnd = -1;
    else if (base.BaseLineHSet == 1 && c.WithinPick(base.BaseLineH[2], at)) c.pick.LineAdjustEnd = -2;
    const int32_t end = c.pick.LineAdjustEnd;
    if (end == 0) return;
    c.doc.OperationStep = 1;
    c.host.Repaint();
    const bool lineW = end > 0;
    const TDPoint* ends = lineW ? base.BaseLineW : base.BaseLineH;
    const TDPoint fixed = ends[(end == 1 || end == -1) ? 2 : 1];
    c.band.StartTrace(lineW ? 2 : 1, c.p, fixed, {}, c.colors().BaseLine);
}

void PlaceLineEnd(ClickContext& c) {
    const int32_t end = c.pick.LineAdjustEnd;
    if (end == 0) return;
    c.band.EndTrace();
    c.doc.OperationStep = 0;
    const bool lineW = end > 0;
    EditPlane(c, [&](TPlane& plane) {
        TBaseData& base = plane.Base;
        (lineW ? base.BaseLineW : base.BaseLineH)[lineW ? end : -end] = c.q(2);
        if (base.BaseLineWSet != 1 || base.BaseLineHSet != 1) return Follow::Nothing;
        base.BaseUnitSet = 0;
        ApplyBaseUnitRule(base);
        return Follow::Calibration;
    });
    c.host.focusSizeBox(lineW ? SizeBox::W : SizeBox::H);
}

// The measurement base by two diagonal corners; the base lines give way to it.
void NewBaseUnit(ClickContext& c) {
    if (c.n == 0) {
        AutomaticPlaneChoice(c, true);
        c.doc.OperationStep = 1;
        c.band.StartTrace(7, c.p, c.q(1), {}, c.colors().BaseUnit);
        return;
    }
    if (Distance(c.q(1), c.q(2)) <= 0) return;
    EditPlane(c, [&](TPlane& plane) {
        plane.Base.BaseUnit[1] = c.q(1);
        plane.Base.BaseUnit[2] = c.q(2);
        plane.Base.BaseUnitSet = 1;
        plane.Base.BaseLineWSet = 0;
        plane.Base.BaseLineHSet = 0;
        return Follow::Calibration;
    });
    c.setMode(Mode::Idle);
    c.host.focusSizeBox(SizeBox::W);
}

// Adjusting the measurement base: a corner follows the pointer in perspective.
void AdjustBaseUnit(ClickContext& c) {
    if (c.n == 0) {
        AutomaticPlaneChoice(c, true);
        const TBaseData& base = c.doc.base();
        const TDPoint at = c.q(1);
        c.pick.UnitAdjustEnd = c.WithinPick(base.BaseUnit[1], at) ? 1 : (c.WithinPick(base.BaseUnit[2], at) ? 2 : 0);
        if (c.pick.UnitAdjustEnd == 0) return;
        c.doc.OperationStep = 1;
        c.host.Repaint();
        const int picked = c.pick.UnitAdjustEnd;
        c.band.setTraceAnchor3(base.BaseUnit[picked]);
        c.band.StartTrace(8, c.p, base.BaseUnit[3 - picked], {}, c.colors().BaseUnit);
        return;
    }
    c.band.EndTrace();
    c.doc.OperationStep = 0;
    const int picked = c.pick.UnitAdjustEnd;
    if (picked < 1 || picked > 2) return;
    EditPlane(c, [&](TPlane& plane) {
        plane.Base.BaseUnit[picked] = c.q(2);
        plane.Base.BaseLineWSet = 0;
        plane.Base.BaseLineHSet = 0;
        return Follow::Calibration;
    });
    c.host.focusSizeBox(SizeBox::W);
}

}  // namespace

void BaseLineLeftClick(ClickContext& c) {
    switch (c.doc.mode()) {
    case Mode::BaseLineW:
        NewBaseLine(c, true);
        break;
    case Mode::BaseLineH:
        NewBaseLine(c, false);
        break;
    case Mode::BaseLineAdjust:
        if (c.n == 0) PickLineEnd(c);
        else PlaceLineEnd(c);
        break;
    case Mode::BaseUnit:
        NewBaseUnit(c);
        break;
    case Mode::BaseUnitAdjust:
        AdjustBaseUnit(c);
        break;
    default:
        break;
    }
}

void BaseLineRightClick(ClickContext& c) {
    if (c.n < 1) return;
    c.doc.OperationStep = 0;
    c.band.EndTrace();
    // An adjust mode shows the figure it had hidden and its handles again.
    if (ModeRowOf(c.doc.mode()).adjusts != AdjustedFigure::None) c.host.Repaint();
}

}  // namespace vmd
