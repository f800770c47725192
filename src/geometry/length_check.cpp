/*
 * Grades a measured length against a known one and words the result for the user.
 */
#include "geometry/length_check.h"

#include <cmath>

namespace vmd {

LengthCheck CheckLength(double measured, double halfWidth, double known) {
    LengthCheck c;
    c.deviation = measured - known;
    c.percent = c.deviation / known * 100;
    const double off = std::fabs(c.deviation);
    // The spread is tested first, so 1215 ± 20 against 1200 passes although it is 1.25 % off.
    if (off <= halfWidth) c.verdict = LengthVerdict::WithinSpread;
    else if (off <= known / 100) c.verdict = LengthVerdict::WithinOnePercent;
    else c.verdict = LengthVerdict::CheckReference;
    return c;
}

std::string VerdictText(LengthVerdict verdict) {
    switch (verdict) {
        case LengthVerdict::WithinSpread: return "不確かさの範囲内です";
        case LengthVerdict::WithinOnePercent: return "不確かさの範囲外ですが、差は 1 % 以内です";
        case LengthVerdict::CheckReference: break;
    }
    // Reached by CheckReference and by a value outside the enum.
    return "基準矩形を確認してください";
}

}  // namespace vmd
