#pragma once
// One formatting module for every number shown, printed or exported.
// Rounding is half away from zero on the decimal value (15 significant digits, as
// the user reads it), unlike printf's round-half-even on exact binary halves.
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
};

// "%.Nf": fixed point, N decimals, '.' separator, no grouping.
std::string FormatFixed(double v, int decimals);
// "%.Nn": like %f with thousands separators and the regional separators.
std::string FormatNumber(double v, int decimals, const RegionalFormats& fmt);
// "%m": the regional money format.
std::string FormatMoney(double v, const RegionalFormats& fmt);
// "%g": general format, 15 significant digits, trailing zeros dropped; also the
// "shortest decimal text" of a double written into an edit box.
std::string FormatGeneral(double v);

}  // namespace vmd
