#include "geometry/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vmd {

namespace {

// Decimal digits of |v| rounded half away from zero to `decimals` places, with the
// point placed: "12345.60". Works on the 15-significant-digit decimal form first.
std::string RoundedDigits(double v, int decimals) {
    v = std::fabs(v);
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : "INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);  // d.dddddddddddddde±XX: 15 significant digits
    std::string s(buf);
    const size_t ePos = s.find('e');
    std::string mant = s.substr(0, 1) + s.substr(2, ePos - 2);  // 15 digits
    const int exp10 = std::atoi(s.c_str() + ePos + 1);
    // digits[i] has weight 10^(exp10 - i). Keep positions with weight >= 10^-decimals.
    const int keep = exp10 + 1 + decimals;  // number of mantissa digits kept
    std::string digits;
    bool roundUp = false;
    if (keep < 0) {
        digits = "";
    } else if (keep >= static_cast<int>(mant.size())) {
        digits = mant + std::string(keep - mant.size(), '0');
    } else {
        digits = mant.substr(0, keep);
        roundUp = mant[keep] >= '5';
    }
    // digits now represents the value * 10^decimals as an integer string (may be empty).
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else digits.insert(digits.begin(), '1');
    }
    if (digits.size() < static_cast<size_t>(decimals + 1)) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, ".");
    return digits;
}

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
        if (i > 0 && (n - i) % 3 == 0) grouped += fmt.ThousandSeparator;
        grouped += intPart[i];
    }
    if (!frac.empty()) grouped += fmt.DecimalSeparator + frac;
    return grouped;
}

}  // namespace

RegionalFormats RegionalFormats::Japanese() { return RegionalFormats{}; }

std::string FormatFixed(double v, int decimals) {
    std::string digits = RoundedDigits(v, decimals);
    if (v < 0 && !IsZeroText(digits)) return "-" + digits;
    return digits;
}

std::string FormatNumber(double v, int decimals, const RegionalFormats& fmt) {
    std::string digits = Group(RoundedDigits(v, decimals), fmt);
    if (v < 0 && !IsZeroText(digits)) return "-" + digits;
    return digits;
}

std::string FormatMoney(double v, const RegionalFormats& fmt) {
    const std::string n = Group(RoundedDigits(v, fmt.CurrencyDecimals), fmt);
    const std::string& c = fmt.CurrencyString;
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
    if (v == 0) return "0";
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string s(buf);
    const size_t ePos = s.find('e');
    const int exp10 = std::atoi(s.c_str() + ePos + 1);
    if (exp10 >= -5 && exp10 < 15) {
        std::snprintf(buf, sizeof buf, "%.*f", 14 - exp10 < 0 ? 0 : 14 - exp10, v);
        std::string f(buf);
        if (f.find('.') != std::string::npos) {
            while (f.back() == '0') f.pop_back();
            if (f.back() == '.') f.pop_back();
        }
        return f;
    }
    std::string mant = s.substr(0, ePos);
    if (mant.find('.') != std::string::npos) {
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
    }
    return mant + "E" + std::to_string(exp10);
}

}  // namespace vmd
