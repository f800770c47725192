#pragma once
// vmd-lens-calibrate without its process: calibrates, writes the profile, tells the user.
#include <ostream>
#include <string>

#include "lenscal/calibrate_options.h"

namespace vmd {

inline constexpr int kCalibrateOk = 0;
inline constexpr int kCalibrateUsage = 1;
inline constexpr int kCalibrateFailed = 2;
inline constexpr int kCalibrateUnwritable = 3;

// `lensFolder`: where a profile goes without -o. The result goes to `out`, progress,
// warnings and failures to `err` (lines starting with "vmd-lens-calibrate: ").
int RunCalibrate(const CalibrateOptions& options, const std::string& lensFolder, std::ostream& out,
                 std::ostream& err);

}  // namespace vmd
