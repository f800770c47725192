#include "geometry/exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vmd {

namespace {

using u128 = unsigned __int128;

constexpr int kLongDoubleBits = std::numeric_limits<long double>::digits;  // 64 on x86-64
constexpr int kDoubleBits = std::numeric_limits<double>::digits;

std::string ToDecimal(u128 n) {
    std::string s;
    do {
        s.push_back(static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

// `digits` is the value times 10^decimals, cut after the last kept place; `up` says the
// cut part was at least one half. Gives the rounded text with the point placed.
std::string PlacePoint(std::string digits, int decimals, bool up) {
    if (up) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) ++digits[i - 1];
        else digits.insert(digits.begin(), '1');
    }
    const size_t minimum = static_cast<size_t>(decimals) + 1;
    if (digits.size() < minimum) digits = std::string(minimum - digits.size(), '0') + digits;
    if (decimals == 0) return digits;
    const size_t point = digits.size() - static_cast<size_t>(decimals);
    return digits.substr(0, point) + "." + digits.substr(point);
}

// The common case in integer arithmetic: the mantissa and its binary places below the
// point fit in 128 bits. False when they do not (huge or tiny values).
bool RoundedInRange(long double a, int decimals, std::string& out) {
    if constexpr (kLongDoubleBits > 64) return false;
    int e = 0;
    const long double m = std::frexp(a, &e);  // a = m * 2^e, 0.5 <= m < 1
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(m, kLongDoubleBits));  // exact
    const int below = kLongDoubleBits - e;  // binary places below the point
    if (below > 120 || -below > 127 - kLongDoubleBits) return false;
    u128 whole = 0, frac = 0, mask = 0;
    if (below <= 0) {
        whole = u128(mantissa) << -below;
    } else {
        mask = (u128(1) << below) - 1;
        whole = u128(mantissa) >> below;
        frac = u128(mantissa) & mask;
    }
    std::string digits = ToDecimal(whole);
    for (int i = 0; i < decimals; ++i) {
        frac *= 10;  // below <= 120, so frac * 10 < 2^124
        digits.push_back(static_cast<char>('0' + (below > 0 ? static_cast<int>(frac >> below) : 0)));
        frac &= mask;
    }
    const bool up = below > 0 && frac >= (u128(1) << (below - 1));
    out = PlacePoint(std::move(digits), decimals, up);
    return true;
}

}  // namespace

std::string ExactDecimal(long double v) {
    const long double a = std::fabs(v);
    if (a == 0) return "0";
    int e = 0;
    std::frexp(a, &e);
    // One decimal place per binary place below the point writes the value exactly.
    const bool isDouble = static_cast<long double>(static_cast<double>(a)) == a;
    const int places = std::max(0, (isDouble ? kDoubleBits : kLongDoubleBits) - e);
    std::string out(static_cast<size_t>(places) + static_cast<size_t>(std::max(0, e)) * 3 / 10 + 8, '\0');
    char* const first = out.data();
    char* const last = out.data() + out.size();
    const auto r = isDouble ? std::to_chars(first, last, static_cast<double>(a), std::chars_format::fixed, places)
                            : std::to_chars(first, last, a, std::chars_format::fixed, places);
    out.resize(static_cast<size_t>(r.ptr - first));
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

std::string RoundDecimalText(const std::string& exact, int decimals) {
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : exact.substr(point + 1);
    const size_t keep = static_cast<size_t>(decimals);
    // On the exact expansion the first dropped digit alone tells whether the rest is
    // at least one half.
    const bool up = frac.size() > keep && frac[keep] >= '5';
    frac.resize(keep, '0');
    return PlacePoint(digits + frac, decimals, up);
}

std::string RoundedDecimal(long double v, int decimals) {
    const long double a = std::fabs(v);
    std::string out;
    if (RoundedInRange(a, decimals, out)) return out;
    return RoundDecimalText(ExactDecimal(a), decimals);
}

}  // namespace vmd
