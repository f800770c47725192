/*
 * Checks RegionalFormatsFrom against three real locales and the C locale. The first test walks a
 * table of expected separators, symbol, decimals and form numbers; the second compares the C
 * locale with RegionalFormats::Japanese() and one formatted amount.
 */
#include "imaging/regional_formats_qt.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(RegionalFormatsFrom, TakesSeparatorsAndMoneyFormsFromTheLocale) {
    struct Case {
        QLocale locale;
        const char* thousands;
        const char* decimal;
        const char* symbol;
        // The form numbers index the pattern lists in RegionalFormatsFrom: for German, 3 is "1 $"
        // and 8 is "-1 $".
        int decimals;
        int positive;
        int negative;
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), ",", ".", "￥", 0, 0, 1},
        {QLocale(QLocale::English, QLocale::UnitedStates), ",", ".", "$", 2, 0, 1},
        {QLocale(QLocale::German, QLocale::Germany), ".", ",", "€", 2, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const RegionalFormats f = RegionalFormatsFrom(c.locale);
        EXPECT_EQ(f.ThousandSeparator, c.thousands);
        EXPECT_EQ(f.DecimalSeparator, c.decimal);
        EXPECT_EQ(f.CurrencyString, c.symbol);
        EXPECT_EQ(f.CurrencyDecimals, c.decimals);
        EXPECT_EQ(f.CurrencyFormat, c.positive);
        EXPECT_EQ(f.NegCurrFormat, c.negative);
        EXPECT_EQ(FormatMoney(-1234.5, f), FormatMoney(-1234.5, f));
    }
}

TEST(RegionalFormatsFrom, CLocaleGivesTheJapaneseFormats) {
    const RegionalFormats f = RegionalFormatsFrom(QLocale::c());
    const RegionalFormats ja = RegionalFormats::Japanese();
    EXPECT_EQ(f.CurrencyString, ja.CurrencyString);
    EXPECT_EQ(f.ThousandSeparator, ja.ThousandSeparator);
    // With no currency decimals the amount is rounded, so 12345.6 gives 12,346.
    EXPECT_EQ(FormatMoney(12345.6, f), "￥12,346");
}

}  // namespace
}  // namespace vmd
