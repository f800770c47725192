#pragma once
// Numbers as they stand in a PDF file: rounded to four decimals, half away from zero
// on the exact binary value, in their shortest form with "." as decimal point.
// Independent of the process locale.
#include <string>

namespace vmd {

// 842 -> "842", 0.5 -> "0.5", 128/255 -> "0.502", -0.00001 -> "0". A value that is
// not finite has no PDF form and is a RangeError.
std::string PdfNumber(double v);

}  // namespace vmd
