/*
 * Pins down the rounding and layout of the number formats and of the exact decimal text beneath
 * them. Most tests are tables of a value and its expected text, chosen at halves, carries and
 * changes of notation. One test instead compares two ways of rounding over a repeatable
 * pseudo-random series, so it needs no expected texts. The tests share no state.
 */
#include "geometry/number_format.h"

#include <cstdint>

#include "geometry/exact_decimal.h"

#include <gtest/gtest.h>

using namespace vmd;

TEST(FormatFixed, HalfAwayFromZeroOnTheExactBinaryValue) {
    // Exact halves round away from zero; everything else goes to the nearer side of the
    // exact binary value: the doubles nearest 0.7525, 2.675 and 1.0005 lie just below
    // their halves.
    struct Case { double v; int d; const char* out; } cases[] = {
        {2.5, 0, "3"}, {-2.5, 0, "-3"}, {112.5, 0, "113"}, {-112.5, 0, "-113"}, {0.125, 2, "0.13"},
        {7.8125, 3, "7.813"}, {0.7525, 3, "0.752"}, {-0.7525, 3, "-0.752"}, {2.675, 2, "2.67"},
        {1.0005, 3, "1.000"}, {-0.0004, 3, "0.000"}, {0, 3, "0.000"}, {1234567.891, 3, "1234567.891"},
        {99.9996, 3, "100.000"}, {99.9995, 3, "99.999"}, {0.0004, 0, "0"}, {0.5, 0, "1"}, {12.3456, 4, "12.3456"},
        {0.0005000000000000001, 3, "0.001"}, {9.5, 0, "10"}, {1e20, 0, "100000000000000000000"},
        {2251799813685248.5, 0, "2251799813685249"}, {1e-30, 2, "0.00"}, {5e-324, 0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.d), c.out) << c.v;
}

TEST(FormatFixed, LongDoubleSumsKeepTheirExtendedValue) {
    // x + shift written straight into the text: the exact sum lies above the half,
    // its rounding to double at or below it.
    struct Case { double x, shift; const char* out; const char* viaDouble; } cases[] = {
        {2771.0034, 994.5211, "3765.525", "3765.524"},
        {-948.9996, 358.6221, "-590.377", "-590.378"},
        {322.0621, 2287.1924, "2609.254", "2609.255"},
    };
    // The cast makes the addition itself run in long double; in the second check the sum is
    // already rounded to double before the call. The differing texts need a long double wider than
    // double. For the first case the sum is near 3765.5245, a half of the third decimal.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(static_cast<long double>(c.x) + c.shift, 3), c.out) << c.x;
        EXPECT_EQ(FormatFixed(c.x + c.shift, 3), c.viaDouble) << c.x;
    }
    EXPECT_EQ(FormatFixed(0.7525L, 3), "0.752");
    EXPECT_EQ(FormatFixed(7.8125L, 3), "7.813");
    EXPECT_EQ(FormatFixed(-0.0005L, 3), "0.000");  // just below the half as long double
    EXPECT_EQ(FormatFixed(-0.0005, 3), "-0.001");  // just above it as double
}

TEST(FormatNumber, ThousandsSeparators) {
    const auto ja = RegionalFormats::Japanese();
    EXPECT_EQ(FormatNumber(1234567, 0, ja), "1,234,567");
    // Rounding comes before grouping, so the digit gained by the carry from 999.5 to 1000 gets its
    // separator.
    EXPECT_EQ(FormatNumber(999.5, 0, ja), "1,000");
    EXPECT_EQ(FormatNumber(-4000, 0, ja), "-4,000");
    EXPECT_EQ(FormatNumber(12, 0, ja), "12");
    // Swapping both marks shows that the point is located in the plain digits before any separator
    // is inserted; a search afterwards would stop at the "." of the thousands.
    RegionalFormats de = ja;
    de.ThousandSeparator = ".";
    de.DecimalSeparator = ",";
    EXPECT_EQ(FormatNumber(1234.5, 1, de), "1.234,5");
}

TEST(FormatMoney, RegionalCurrency) {
    const auto ja = RegionalFormats::Japanese();
    EXPECT_EQ(FormatMoney(12345.6, ja), "￥12,346");
    EXPECT_EQ(FormatMoney(0, ja), "￥0");
    EXPECT_EQ(FormatMoney(-4000, ja), "-￥4,000");
    // Form 3 puts the symbol after the amount with a space, and negative form 8 does the same
    // behind a leading minus.
    RegionalFormats eu = ja;
    eu.CurrencyString = "€";
    eu.CurrencyDecimals = 2;
    eu.CurrencyFormat = 3;
    eu.NegCurrFormat = 8;
    EXPECT_EQ(FormatMoney(1234.5, eu), "1,234.50 €");
    EXPECT_EQ(FormatMoney(-1234.5, eu), "-1,234.50 €");
}

// 0.00001 and 0.000001 lie on either side of the smallest exponent written plainly, -5.
// 999999999999999.5 carries through all its digits into exponent form, and 1234567890123456 loses
// its sixteenth digit, 6, which rounds the 5 before it up.
TEST(FormatGeneral, ShortestText) {
    struct Case { double v; const char* out; } cases[] = {
        {30, "30"}, {0, "0"}, {1000, "1000"}, {0.1, "0.1"}, {-12.25, "-12.25"}, {1500.0, "1500"},
        {1.0 / 3, "0.333333333333333"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
        {2.0 / 3, "0.666666666666667"}, {900.5, "900.5"}, {0.00001, "0.00001"}, {0.000001, "1E-6"},
        {999999999999999.5, "1E15"}, {1234567890123456.0, "1.23456789012346E15"}, {-0.1, "-0.1"},
        {0.30000000000000004, "0.3"}, {1e-300, "1E-300"}, {1.7976931348623157e308, "1.79769313486232E308"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), c.out) << c.v;
}

TEST(FormatFixed, AgreesWithTheExactExpansion) {
    // The integer fast path and the exact decimal text must round alike; the cases
    // lie on and around halves of the third and fourth decimal.
    uint64_t seed = 12345;
    // The unsigned product wraps modulo 2^64 by design, and the fixed seed gives the same series
    // on each run.
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // The integer runs from -100000000 to 100000000, so v covers -5000 to 5000 in steps of
        // 0.00005, which is half a unit of the fourth decimal.
        const long double v = static_cast<long double>(static_cast<int64_t>(next() % 200000001) - 100000000) / 20000;
        // Shifts v by -1e-12, 0 or +1e-12, to land just beside a half as well as on it.
        const long double w = v + static_cast<long double>(next() % 3) * 1e-12L - 1e-12L;
        // The third value is w rounded to double, so inputs of both precisions are compared.
        for (long double x : {v, w, static_cast<long double>(static_cast<double>(w))})
            for (int d : {0, 3, 4})
                ASSERT_EQ(RoundedDecimal(x, d), RoundDecimalText(ExactDecimal(x), d)) << static_cast<double>(x);
    }
}

TEST(ExactDecimal, WritesTheWholeBinaryValue) {
    EXPECT_EQ(ExactDecimal(0.7525), "0.752499999999999946709294817992486059665679931640625");
    EXPECT_EQ(ExactDecimal(0.7525L), "0.7524999999999999999978315956550289911319850943982601165771484375");
    EXPECT_EQ(ExactDecimal(112.5), "112.5");
    // The sign is dropped here; FormatGeneral relies on that and adds its own.
    EXPECT_EQ(ExactDecimal(-3.0), "3");
    EXPECT_EQ(ExactDecimal(1e20), "100000000000000000000");
    // The carry may cross the point, missing decimals are filled with zeros, and 0.4999 goes down
    // because its first dropped digit is a 4.
    EXPECT_EQ(RoundDecimalText("0.9995", 3), "1.000");
    EXPECT_EQ(RoundDecimalText("12", 2), "12.00");
    EXPECT_EQ(RoundDecimalText("0.4999", 0), "0");
}
