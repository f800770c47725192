/*
 * Turns numbers into text along two paths. The fixed, grouped and money formats take unsigned
 * digits from RoundedDigits, group them where needed and put the sign on last, once the rounded
 * digits show whether anything but zero is left. FormatGeneral rounds the exact decimal expansion
 * itself and then picks plain or exponent notation. No state is kept between calls.
 */
#include "geometry/number_format.h"

#include <algorithm>
#include <cmath>

#include "geometry/exact_decimal.h"

namespace vmd {

namespace {

// Digits of |v| rounded half away from zero to `decimals` places: "12345.60".
std::string RoundedDigits(long double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : "INF";
    return RoundedDecimal(v, decimals);
}

// Points and separators are passed over, so grouped text can be tested too. Callers use this to
// keep the minus off a value that rounds to zero: -0.0004 at three decimals is "0.000".
bool IsZeroText(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

std::string Group(const std::string& plain, const RegionalFormats& fmt) {
    const size_t point = plain.find('.');
    std::string intPart = plain.substr(0, point);
    std::string frac = point == std::string::npos ? "" : plain.substr(point + 1);
    std::string grouped;
    const int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets one at i = 1 (six left) and at i = 4 (three left).
        if (i > 0 && (n - i) % 3 == 0) grouped += fmt.ThousandSeparator;
        grouped += intPart[i];
    }
    if (!frac.empty()) grouped += fmt.DecimalSeparator + frac;
    return grouped;
}

constexpr int kGeneralDigits = 15;

std::string DropTrailingZeros(std::string s) {
    // Without a point the trailing zeros carry weight, so "1000" must stay whole. With one, the
    // loop below stops at the point at the latest.
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Fifteen significant digits with the first of weight 10^exp10 (-5 <= exp10 < 15).
std::string GeneralFixed(const std::string& mant, int exp10) {
    if (exp10 < 0) return DropTrailingZeros("0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + mant);
    const size_t intDigits = static_cast<size_t>(exp10) + 1;
    return DropTrailingZeros(mant.substr(0, intDigits) + "." + mant.substr(intDigits));
}

std::string GeneralScientific(const std::string& mant, int exp10) {
    return DropTrailingZeros(mant.substr(0, 1) + "." + mant.substr(1)) + "E" + std::to_string(exp10);
}

}  // namespace

RegionalFormats RegionalFormats::Japanese() { return RegionalFormats{}; }

std::string FormatFixed(long double v, int decimals) {
    std::string digits = RoundedDigits(v, decimals);
    if (v < 0 && !IsZeroText(digits)) return "-" + digits;
    return digits;
}

std::string FormatNumber(long double v, int decimals, const RegionalFormats& fmt) {
    std::string digits = Group(RoundedDigits(v, decimals), fmt);
    if (v < 0 && !IsZeroText(digits)) return "-" + digits;
    return digits;
}

std::string FormatMoney(long double v, const RegionalFormats& fmt) {
    const std::string n = Group(RoundedDigits(v, fmt.CurrencyDecimals), fmt);
    const std::string& c = fmt.CurrencyString;
    // Negative amounts that round to zero take the positive layout, so -0.4 without decimals shows
    // no minus or brackets.
    if (!(v < 0) || IsZeroText(n)) {
        switch (fmt.CurrencyFormat) {
            case 1: return n + c;
            case 2: return c + " " + n;
            case 3: return n + " " + c;
            default: return c + n;
        }
    }
    switch (fmt.NegCurrFormat) {
        case 0: return "(" + c + n + ")";
        case 2: return c + "-" + n;
        case 3: return c + n + "-";
        case 4: return "(" + n + c + ")";
        case 5: return "-" + n + c;
        case 6: return n + "-" + c;
        case 7: return n + c + "-";
        case 8: return "-" + n + " " + c;
        case 9: return "-" + c + " " + n;
        case 10: return n + " " + c + "-";
        case 11: return c + " " + n + "-";
        case 12: return c + " -" + n;
        case 13: return n + "- " + c;
        case 14: return "(" + c + " " + n + ")";
        case 15: return "(" + n + " " + c + ")";
        default: return "-" + c + n;
    }
}

std::string FormatGeneral(double v) {
    // Zero has no nonzero digit for the search below to find. This also writes -0.0 as "0".
    if (v == 0) return "0";
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    const std::string exact = ExactDecimal(v);
    const size_t point = std::min(exact.find('.'), exact.size());
    std::string all = exact;  // the digits without the point
    if (point < all.size()) all.erase(point, 1);
    const size_t first = all.find_first_not_of('0');
    // The weight of the first nonzero digit: 900.5 has point 3 and first 0, giving 2; 0.1 has
    // point 1 and first 1, giving -1.
    int exp10 = static_cast<int>(point) - 1 - static_cast<int>(first);
    // Fifteen significant digits, half away from zero on the exact value.
    std::string mant = all.substr(first, kGeneralDigits);
    // Short expansions are padded so that GeneralFixed can split after up to fifteen digits.
    mant.resize(kGeneralDigits, '0');
    const size_t cut = first + kGeneralDigits;
    if (cut < all.size() && all[cut] >= '5') {
        size_t i = mant.size();
        while (i > 0 && mant[i - 1] == '9') mant[--i] = '0';
        if (i > 0) {
            ++mant[i - 1];
        } else {
            // All fifteen digits were nines: 999999999999999.5 becomes a 1 with fourteen zeros and
            // exp10 goes from 14 to 15. The notation must therefore be chosen after the carry.
            mant.insert(mant.begin(), '1');
            mant.pop_back();
            ++exp10;
        }
    }
    const std::string sign = v < 0 ? "-" : "";
    if (exp10 >= -5 && exp10 < kGeneralDigits) return sign + GeneralFixed(mant, exp10);
    return sign + GeneralScientific(mant, exp10);
}

}  // namespace vmd
