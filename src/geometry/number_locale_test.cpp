// Number texts under a locale whose decimal point is a comma: the texts the program
// writes and reads must not change with the desktop's regional settings.
#include <gtest/gtest.h>

#include "geometry/comma_locale.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {
namespace {

TEST_F(CommaLocaleTest, FormatsKeepThePoint) {
    EXPECT_EQ(FormatFixed(900.5, 3), "900.500");
    EXPECT_EQ(FormatFixed(0.7525, 3), "0.752");
    EXPECT_EQ(FormatGeneral(900.5), "900.5");
    EXPECT_EQ(FormatGeneral(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(1e20), "1E20");
    EXPECT_EQ(FormatNumber(1234.5, 1, RegionalFormats::Japanese()), "1,234.5");
}

TEST_F(CommaLocaleTest, TextsReadBackToTheSameValue) {
    for (double v : {900.5, 1000.0, 0.1, 3600.25, -12.125, 123456.789, 0.00001})
        EXPECT_EQ(StrToVal(FormatGeneral(v)), v) << v;
    EXPECT_EQ(StrToVal("W=1234.75mm"), 1234.75);
    EXPECT_EQ(StrToVal("0,5"), 0);  // a comma never counts as a decimal point
}

}  // namespace
}  // namespace vmd
