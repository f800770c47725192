#pragma once
// One formatting module for every number shown, printed or exported.
// Rounding is half away from zero on the exact binary value: 112.5 gives 113 and
// 7.8125 gives 7.813 (printf would round both to even), while the double nearest
// 0.7525, which is 0.75249999999999994..., gives 0.752. Nothing here depends on the
// process locale: the decimal point is always '.' unless a regional format says otherwise.
//
// The numbers are taken as long double so that a sum written straight into a text
// (a chain total, a shifted coordinate) is formatted from its extended value, not
// rounded to double first; a double converts to long double exactly.
#include <string>

namespace vmd {

// The regional settings that the number and money formats depend on. Core code
// takes them as a parameter; the GUI fills them from the system locale.
struct RegionalFormats {
    std::string ThousandSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string CurrencyString = "￥";
    int CurrencyDecimals = 0;
    // Position of the symbol for positive amounts: 0 "￥1", 1 "1￥", 2 "￥ 1", 3 "1 ￥".
    int CurrencyFormat = 0;
    // Negative amounts, the sixteen regional forms: 0 "(￥1)", 1 "-￥1", 2 "￥-1", 3 "￥1-",
    // 4 "(1￥)", 5 "-1￥", 6 "1-￥", 7 "1￥-", 8 "-1 ￥", 9 "-￥ 1", 10 "1 ￥-", 11 "￥ 1-",
    // 12 "￥ -1", 13 "1- ￥", 14 "(￥ 1)", 15 "(1 ￥)".
    int NegCurrFormat = 1;

    static RegionalFormats Japanese();
    friend bool operator==(const RegionalFormats&, const RegionalFormats&) = default;
};

// "%.Nf": fixed point, N decimals, '.' separator, no grouping.
std::string FormatFixed(long double v, int decimals);
// "%.Nn": like %f with thousands separators and the regional separators.
std::string FormatNumber(long double v, int decimals, const RegionalFormats& fmt);
// "%m": the regional money format.
std::string FormatMoney(long double v, const RegionalFormats& fmt);
// "%g": general format, 15 significant digits, trailing zeros dropped; also the
// "shortest decimal text" of a double written into an edit box.
std::string FormatGeneral(double v);

}  // namespace vmd
