#include "document/size_limit.h"

#include <cmath>
#include <regex>

#include "geometry/errors.h"
#include "geometry/ufunc.h"

namespace vmd {

bool SizeWithinLimit(std::string_view text) {
    if (text.empty()) return true;
    // Only what the boxes let be typed: an optional minus, digits, one decimal point after a
    // digit. The number reader stops at the first other character, so "1E303" would read as 1.
    static const std::regex typed("-?([0-9]+(\\.[0-9]*)?)?");
    if (!std::regex_match(text.begin(), text.end(), typed)) return false;
    try {
        const double v = StrToVal(text);
        return std::isfinite(v) && std::fabs(v) <= kMaxSizeMillimetres;
    } catch (const ConversionError&) {
        return false;
    }
}

}  // namespace vmd
