/*
 * Turns a mode into the short fixed label of its edit. Several modes can share one label, as the
 * three ways to set the reference do, and the returned literal lives as long as the program, so
 * callers need not copy it.
 */
#include "document/edit_names.h"

namespace vmd {

const char* EditNameOf(Mode mode) {
    switch (mode) {
        case Mode::ReferenceFourCorners:
        case Mode::ReferenceOnePoint:
        case Mode::ReferenceSixPoints: return "基準矩形設定";
        case Mode::ReferenceAdjust: return "基準矩形調整";
        case Mode::BaseLineW: return "計測基準Ｗ設定";
        case Mode::BaseLineH: return "計測基準Ｈ設定";
        case Mode::BaseLineAdjust: return "計測基準ＷＨ調整";
        case Mode::BaseUnit: return "計測基準設定";
        case Mode::BaseUnitAdjust: return "計測基準調整";
        case Mode::Distance: return "距離計測";
        case Mode::DistanceDelete: return "距離削除";
        case Mode::DistanceAdjust: return "距離調整";
        case Mode::DistanceCorrection: return "距離遠近補正";
        case Mode::DistanceCorrectionDelete: return "距離遠近補正解除";
        case Mode::SpaceAdd: return "面積加算";
        case Mode::SpaceSub: return "面積減算";
        case Mode::SpaceDelete: return "面積削除";
        case Mode::SpaceAdjust: return "面積範囲調整";
        case Mode::SpaceSlant: return "傾斜設定";
        case Mode::SpaceCorrection: return "面積遠近補正";
        case Mode::SpaceCorrectionDelete: return "面積遠近補正解除";
        case Mode::SpaceRename: return "名称変更";
        case Mode::CrossLine: return "交線設定";
        // Modes without an edit of their own are listed instead of left to a default, so a
        // compiler that checks switches can report a newly added mode.
        case Mode::Idle:
        case Mode::ImageRange:
        case Mode::ZoomIn:
        case Mode::ZoomOut: break;
    }
    return "編集";
}

}  // namespace vmd
