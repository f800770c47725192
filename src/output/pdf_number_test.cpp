#include "output/pdf_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "geometry/errors.h"

namespace vmd {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(PdfNumber, RoundsToFourDecimalsHalfAwayFromZeroInShortestForm) {
    const NumberCase cases[] = {
        {842, "842"},
        {0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {128 / 255.0, "0.502"},
        {1 / 3.0, "0.3333"},
        {2 / 3.0, "0.6667"},
        {-2 / 3.0, "-0.6667"},
        {0.03125, "0.0313"},     // an exact binary half at the fifth decimal goes away from zero
        {-0.03125, "-0.0313"},
        {0.00004, "0"},
        {-0.00004, "0"},         // no "-0"
        {0.00005, "0.0001"},     // the double is 5.00000000000000023960868e-05
        {1.00015, "1.0002"},     // the double is 1.000150000000000094...
        {0.00015, "0.0001"},     // the double is 0.000149999999999999986...
        {9.99995, "10"},         // the double is 9.9999500000000001165: carries into the units
        {-9.99996, "-10"},
        {999999.99999, "1000000"},
        {123456789.125, "123456789.125"},
        {0.1, "0.1"},
        {793.3333333, "793.3333"},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfNumber(c.value), c.text) << c.value;
}

TEST(PdfNumber, IgnoresTheProcessLocaleAndRefusesNonFiniteValues) {
    // A locale with a decimal comma, when the machine has one; the C locale otherwise.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(PdfNumber(1234.5), "1234.5");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_THROW(PdfNumber(std::numeric_limits<double>::infinity()), RangeError);
    EXPECT_THROW(PdfNumber(std::nan("")), RangeError);
}

}  // namespace
}  // namespace vmd
