#include "document/size_limit.h"

#include <cmath>

#include "geometry/errors.h"
#include "geometry/ufunc.h"

namespace vmd {

bool SizeWithinLimit(std::string_view text) {
    if (text.empty()) return true;
    try {
        const double v = StrToVal(text);
        return std::isfinite(v) && std::fabs(v) <= kMaxSizeMillimetres;
    } catch (const ConversionError&) {
        return false;
    }
}

}  // namespace vmd
