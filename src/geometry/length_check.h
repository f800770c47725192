#pragma once
// The check of a measured length against one known from the site (a laser meter, a
// tape): how far apart they are and whether that is explained by the ±.
#include <string>

namespace vmd {

enum class LengthVerdict {
    WithinSpread,      // the difference is inside the 95 % half-width
    WithinOnePercent,  // outside it, but within 1 % of the known length
    CheckReference,    // more: the reference rectangle or W and H are likely wrong
};

struct LengthCheck {
    double deviation = 0;  // measured - known, mm
    double percent = 0;    // of the known length
    LengthVerdict verdict = LengthVerdict::CheckReference;
};

// known must be positive.
LengthCheck CheckLength(double measured, double halfWidth, double known);

// The verdict as the user reads it.
std::string VerdictText(LengthVerdict verdict);

}  // namespace vmd
