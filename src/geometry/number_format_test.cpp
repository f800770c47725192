#include "geometry/number_format.h"

#include <gtest/gtest.h>

using namespace vmd;

TEST(FormatFixed, HalfAwayFromZeroOnTheDecimalValue) {
    struct Case { double v; int d; const char* out; } cases[] = {
        {2.5, 0, "3"}, {-2.5, 0, "-3"}, {0.125, 2, "0.13"}, {2.675, 2, "2.68"},
        {1.0005, 3, "1.001"}, {-0.0004, 3, "0.000"}, {0, 3, "0.000"}, {1234567.891, 3, "1234567.891"},
        {99.9996, 3, "100.000"}, {0.0004, 0, "0"}, {12.3456, 4, "12.3456"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.v, c.d), c.out) << c.v;
}

TEST(FormatNumber, ThousandsSeparators) {
    const auto ja = RegionalFormats::Japanese();
    EXPECT_EQ(FormatNumber(1234567, 0, ja), "1,234,567");
    EXPECT_EQ(FormatNumber(999.5, 0, ja), "1,000");
    EXPECT_EQ(FormatNumber(-4000, 0, ja), "-4,000");
    EXPECT_EQ(FormatNumber(12, 0, ja), "12");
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
    RegionalFormats eu = ja;
    eu.CurrencyString = "€";
    eu.CurrencyDecimals = 2;
    eu.CurrencyFormat = 3;
    eu.NegCurrFormat = 8;
    EXPECT_EQ(FormatMoney(1234.5, eu), "1,234.50 €");
    EXPECT_EQ(FormatMoney(-1234.5, eu), "-1,234.50 €");
}

TEST(FormatGeneral, ShortestText) {
    struct Case { double v; const char* out; } cases[] = {
        {30, "30"}, {0, "0"}, {1000, "1000"}, {0.1, "0.1"}, {-12.25, "-12.25"}, {1500.0, "1500"},
        {1.0 / 3, "0.333333333333333"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), c.out) << c.v;
}
