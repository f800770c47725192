#pragma once
// Decimal texts of binary floating-point values, exact and independent of the locale.
#include <string>

namespace vmd {

// The exact decimal expansion of |v| (finite v): "0.75249999999999994670929481799248605966567993164062",
// "112.5", "3". No sign, no exponent, no trailing zeros after the point.
std::string ExactDecimal(long double v);

// |v| (finite v) rounded half away from zero to `decimals` places (0..30), with the
// point placed: "12345.60", "3". Decided on the exact binary value, so only a value
// that is exactly half way rounds up because of the half.
std::string RoundedDecimal(long double v, int decimals);

// Rounds an unsigned decimal text ("123.4567", as ExactDecimal gives it) half away
// from zero at `decimals` places; the result has exactly that many decimals.
std::string RoundDecimalText(const std::string& exact, int decimals);

}  // namespace vmd
