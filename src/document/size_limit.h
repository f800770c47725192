#pragma once
// The largest real size the W and H boxes take. Beyond it the plane's grid steps lose all
// meaning (a distance of 4 mm reads as 0), so every way a size reaches the boxes — typed,
// chosen from the laser meter's list, restored by undo or read from a working set — is
// held to it.
#include <string_view>

namespace vmd {

inline constexpr double kMaxSizeMillimetres = 1e9;
inline constexpr const char* kSizeTooLarge = "W と H は 1,000km（1000000000㎜）以下で入力してください.";

// Empty text (no size yet) is within the limit; so is a number as the boxes take it typed
// (digits, a minus, a decimal point) of at most the limit's magnitude. Anything else is not.
bool SizeWithinLimit(std::string_view text);

}  // namespace vmd
