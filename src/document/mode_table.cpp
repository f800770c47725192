/*
 * Holds what each editing mode shows and uses: its guidance, cursor, unit label, tool button and
 * the figure it adjusts. Chained calls on R build the rows at compile time, and the mode number is
 * the index into the table, which a static_assert checks. Lookups go through ModeRowOf, which
 * answers a byte beyond the table with an empty row. ModeGuidance picks a text by mode, step and
 * polygon flag and fills in its %1. Of the two predicates at the end, one goes by the row's family
 * and the other by a fixed set of modes.
 */
#include "document/mode_table.h"

#include <array>

namespace vmd {

namespace {

using F = ModeFamily;

// Builds a row from the fields that differ from "describes nothing".
class R {
public:
    // Mode and family are required for a row; the other fields keep the defaults of ModeRow until
    // a call below sets them.
    constexpr R(Mode mode, ModeFamily family) {
        row_.mode = mode;
        row_.family = family;
    }
    // Changes a copy and returns it, as the other setters do, so the calls can be chained on a
    // temporary within a constant expression. Without `later`, ModeGuidance keeps showing `first`
    // at later steps, as for DistanceDelete.
    constexpr R guide(const char* first, const char* later = nullptr) const {
        R r = *this;
        r.row_.guidance = StepGuidance{first, later};
        return r;
    }
    // These texts replace both of guide's texts in polygon mode. A row without them falls back to
    // guide there.
    constexpr R polygon(const char* first, const char* later) const {
        R r = *this;
        r.row_.polygonGuidance = StepGuidance{first, later};
        return r;
    }
    // Names what takes the place of %1. A text with %1 but no fill would show the mark itself to
    // the user.
    constexpr R fill(GuidanceFill fill) const {
        R r = *this;
        r.row_.fill = fill;
        return r;
    }
    constexpr R cursor(ModeCursor cursor) const {
        R r = *this;
        r.row_.cursor = cursor;
        return r;
    }
    constexpr R unit(const char* label) const {
        R r = *this;
        r.row_.unitLabel = label;
        return r;
    }
    constexpr R button(const char* name) const {
        R r = *this;
        r.row_.toolButton = name;
        return r;
    }
    constexpr R adjusts(AdjustedFigure figure) const {
        R r = *this;
        r.row_.adjusts = figure;
        return r;
    }
    // Implicit on purpose: it lets the chained expressions stand directly as elements of the
    // ModeRow array.
    constexpr operator ModeRow() const { return row_; }

private:
    ModeRow row_;
};

// One row per mode, in the order of the mode numbers.
constexpr std::array<ModeRow, kModeCount> kRows = {
    R(Mode::Idle, F::Idle)
        .guide(""),
    R(Mode::ReferenceFourCorners, F::Reference)
        .guide("[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[%1点目]",
               "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[%1点目]。㊨ボタンで前点のやり直し")
        .fill(GuidanceFill::PointNumber)
        .button("referenceButton"),
    R(Mode::ReferenceOnePoint, F::Reference)
        .guide("[基準矩形を設定する]　基準をマウス㊧ボタンで指示")
        .button("referenceOnePointButton"),
    R(Mode::ReferenceSixPoints, F::Reference)
        .guide("[基準（６点入力）を設定する]　基準となる%1をマウス㊧ボタンで指示",
               "[基準（６点入力）を設定する]　基準となる%1をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .fill(GuidanceFill::SixPointPart)
        .button("referenceButton"),
    R(Mode::ReferenceAdjust, F::Reference)
        .guide("[基準矩形を調整する]　調整する基準矩形の頂点をマウス㊧ボタンで指示",
               "[基準矩形を調整する]　調整後の基準矩形の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し")
        .button("adjustReferenceButton")
        .adjusts(AdjustedFigure::Reference),
    R(Mode::BaseLineW, F::BaseLine)
        .guide("[計測基準Ｗを設定する]　計測基準Ｗとなる端点の位置をマウス㊧ボタンで指示",
               "[計測基準Ｗを設定する]　計測基準Ｗとなるもう一方の端点の位置をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .button("baseLineWButton"),
    R(Mode::BaseLineH, F::BaseLine)
        .guide("[計測基準Ｈを設定する]　計測基準Ｈとなる端点の位置をマウス㊧ボタンで指示",
               "[計測基準Ｈを設定する]　計測基準Ｈとなるもう一方の端点の位置をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .button("baseLineHButton"),
    R(Mode::BaseLineAdjust, F::BaseLine)
        .guide("[計測基準ＷＨを調整する]　調整する計測基準ＷＨの端点をマウス㊧ボタンで指示",
               "[計測基準ＷＨを調整する]　調整後の計測基準ＷＨの端点をマウス㊧ボタンで指示。㊨ボタンでやり直し")
        .button("adjustBaseLinesButton")
        .adjusts(AdjustedFigure::BaseLines),
    R(Mode::BaseUnit, F::BaseLine)
        .guide("[計測基準を設定する]　計測基準となる矩形の頂点をマウス㊧ボタンで指示",
               "[計測基準を設定する]　計測基準となる矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .button("measurementBaseButton"),
    R(Mode::BaseUnitAdjust, F::BaseLine)
        .guide("[計測基準を調整する]　調整する計測基準の端点をマウス㊧ボタンで指示",
               "[計測基準を調整する]　調整後の計測基準の端点をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し")
        .button("adjustMeasurementBaseButton")
        .adjusts(AdjustedFigure::BaseUnit),
    R(Mode::Distance, F::Distance)
        .guide("[距離を求める・２点間の距離を求める]　求めたい距離の端点の位置をマウス㊧ボタンで指示",
               "[距離を求める・２点間の距離を求める]　求めたい距離のもう一方の端点の位置をマウス㊧ボタンで指示([SHIFT]=直交)。"
               "㊨ボタンで１点目のやり直し")
        .unit("/m")
        .button("distanceButton"),
    R(Mode::DistanceDelete, F::Distance)
        .guide("[距離を求める・削除する]　削除したい距離をマウス㊧ボタンで指示")
        .unit("/m")
        .button("deleteDistanceButton"),
    R(Mode::DistanceAdjust, F::Distance)
        .guide("[距離を求める・２点間を調整する]　調整する距離の端点をマウス㊧ボタンで指示",
               "[距離を求める・２点間を調整する]　調整後の距離の端点をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し")
        .unit("/m")
        .button("adjustDistanceButton")
        .adjusts(AdjustedFigure::Distances),
    R(Mode::DistanceCorrection, F::Distance)
        .guide("[距離を求める・遠近補正する]　遠近補正する距離をマウス㊧ボタンで指示",
               "[距離を求める・遠近補正する]　遠近補正する距離の側面投影位置をマウス㊧ボタンで指示。㊨ボタンでやり直し")
        .unit("/m"),
    R(Mode::DistanceCorrectionDelete, F::Distance)
        .guide("[距離を求める・遠近補正を解除する]　遠近補正を解除する距離をマウス㊧ボタンで指示")
        .unit("/m"),
    R(Mode::SpaceAdd, F::Area)
        .guide("[面積を求める・加算]　求めたい面積矩形の頂点をマウス㊧ボタンで指示",
               "[面積を求める・加算]　求めたい面積矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .polygon("[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示",
                 "[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し")
        .unit("/㎡")
        .button("addAreaButton"),
    R(Mode::SpaceSub, F::Area)
        .guide("[面積を求める・減算]　求めたい面積矩形の頂点をマウス㊧ボタンで指示",
               "[面積を求める・減算]　求めたい面積矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し")
        .polygon("[面積を求める・減算]　求めたい面積の範囲をマウス㊧ボタンで指示",
                 "[面積を求める・減算]　求めたい面積の範囲をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し")
        .unit("/㎡")
        .button("subtractAreaButton"),
    R(Mode::SpaceDelete, F::Area)
        .guide("[面積を求める・範囲を削除する]　削除したい面積の範囲をマウス㊧ボタンで指示")
        .unit("/㎡")
        .button("deleteAreaButton"),
    R(Mode::SpaceAdjust, F::Area)
        .guide("[面積を求める・範囲を調整する]　調整する面積形状の頂点をマウス㊧ボタンで指示",
               "[面積を求める・範囲を調整する]　調整後の面積形状の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し")
        .unit("/㎡")
        .button("adjustAreaButton")
        .adjusts(AdjustedFigure::Areas),
    R(Mode::SpaceSlant, F::Area)
        .guide("[面積を求める・傾斜設定]　傾斜設定する面積をマウス㊧ボタンで指示"),
    R(Mode::SpaceCorrection, F::Area)
        .guide("[面積を求める・遠近補正する]　遠近補正する面積をマウス㊧ボタンで指示",
               "[面積を求める・遠近補正する]　遠近補正する面積の側面投影位置をマウス㊧ボタンで指示。㊨ボタンでやり直し")
        .unit("/㎡"),
    R(Mode::SpaceCorrectionDelete, F::Area)
        .guide("[面積を求める・遠近補正を解除する]　遠近補正を解除する面積をマウス㊧ボタンで指示")
        .unit("/㎡"),
    // Renaming and the zoom modes leave the panel's text as it is.
    R(Mode::SpaceRename, F::Area),
    R(Mode::CrossLine, F::CrossLine)
        .guide("[基準矩形の交線]　設定１と設定２の基準矩形の交線を㊧ボタンで指示。㊨ボタンでキャンセル"),
    R(Mode::ImageRange, F::ImageRange)
        .guide("[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示",
               "[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示。㊨ボタンで１点目のやり直し"),
    R(Mode::ZoomIn, F::Zoom)
        .cursor(ModeCursor::ZoomIn)
        .button("zoomInButton"),
    R(Mode::ZoomOut, F::Zoom)
        .cursor(ModeCursor::ZoomOut)
        .button("zoomOutButton"),
};

// ModeRowOf indexes the table by mode number without searching, so a row out of place would give
// one mode the texts and button of another.
constexpr bool RowsInModeOrder() {
    for (int i = 0; i < kModeCount; ++i)
        if (static_cast<int>(kRows[static_cast<size_t>(i)].mode) != i) return false;
    return true;
}
// Runs at compile time: a swapped pair of rows stops the build. A new mode needs its row at the
// position of its number.
static_assert(RowsInModeOrder(), "the row of mode n is row n");

// A byte that names no mode.
constexpr ModeRow kNoMode{};

// Indexed by the step, from 0 for the upper end of the centre line to 5 for the lower end of the
// right line. FillText guards the range, so its bound of 6 must follow the length of this array.
const char* const kSixPointParts[] = {"中心線（上）",   "中心線（下）",   "左基準線（上）",
                                      "左基準線（下）", "右基準線（上）", "右基準線（下）"};

// Gives the words for %1 at a step. The step counts the points already given, so the text names
// the next one.
std::string FillText(GuidanceFill fill, int32_t opStep) {
    switch (fill) {
        // At step 2 this gives "3". The sum is made in 64 bits, so that even the largest opStep
        // cannot overflow.
        case GuidanceFill::PointNumber: return std::to_string(static_cast<int64_t>(opStep) + 1);
        // A step outside 0 to 5 yields an empty text instead of reading beyond the array.
        case GuidanceFill::SixPointPart: return opStep >= 0 && opStep < 6 ? kSixPointParts[opStep] : "";
        case GuidanceFill::None: break;
    }
    return {};
}

}  // namespace

// Goes through the byte overload, so that a Mode value beyond the table also meets the range
// check.
const ModeRow& ModeRowOf(Mode mode) { return ModeRowOf(static_cast<uint8_t>(mode)); }

// Both results are constants that live as long as the program, so callers may keep the reference.
// A mode of kModeCount or more gets kNoMode.
const ModeRow& ModeRowOf(uint8_t mode) { return mode < kModeCount ? kRows[mode] : kNoMode; }

// Returns no value when the row has no guidance, as for SpaceRename and ZoomIn, which tells the
// caller to leave the shown text alone. For ReferenceFourCorners at step 2 it takes the later text
// and turns [%1点目] into [3点目].
std::optional<std::string> ModeGuidance(uint8_t mode, int32_t opStep, bool polygonMode) {
    const ModeRow& row = ModeRowOf(mode);
    // The polygon flag alone is not enough: SpaceDelete has no polygon texts, so it keeps its
    // ordinary guidance in polygon mode.
    const StepGuidance& g = polygonMode && row.polygonGuidance.first ? row.polygonGuidance : row.guidance;
    if (!g.first) return std::nullopt;
    // Any step other than 0 takes the later text if there is one. The text is copied into a string
    // because the fill below edits it.
    std::string text = opStep != 0 && g.later ? g.later : g.first;
    if (row.fill != GuidanceFill::None) {
        // Only the first %1 is replaced, and a text without the mark passes unchanged. A row whose
        // texts need two fills would need more than this.
        const size_t at = text.find("%1");
        if (at != std::string::npos) text.replace(at, 2, FillText(row.fill, opStep));
    }
    return text;
}

// Goes by family, so a new mode in an existing family is covered without a change here, while a
// new family counts as waiting unless it is excluded below.
bool WaitsForPoint(Mode mode) {
    const ModeFamily family = ModeRowOf(mode).family;
    return family != ModeFamily::Idle && family != ModeFamily::Zoom;
}

// The modes are listed one by one because the family would be too wide: ReferenceAdjust is in the
// Reference family too, but it moves a corner of a rectangle that already exists.
bool EntersReference(Mode mode) {
    return mode == Mode::ReferenceFourCorners || mode == Mode::ReferenceOnePoint || mode == Mode::ReferenceSixPoints;
}

}  // namespace vmd
