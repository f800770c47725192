/*
 * Pins down the numbers PdfPageLayout yields for given picture sizes, the mapping of image points
 * through Page, and the refusal of pictures without pixels. The tests share no state.
 */
#include "output/pdf_layout.h"

#include <gtest/gtest.h>

#include "geometry/errors.h"

namespace vmd {
namespace {

TEST(PdfPageLayout, FitsThePictureOnA4AndCentresIt) {
    struct Case {
        int pw, ph;
        int pageW, pageH, w, h, x0, y0;
    };
    // First row by hand: s = min(595 / 3000, 842 / 4000) = 0.1983, so the width is 4000 x 0.1983 =
    // 793.3, rounded to 793, and (842 - 793) / 2 = 24.5 is cut to 24 by the integer division.
    const Case cases[] = {
        {4000, 3000, 842, 595, 793, 595, 24, 0},    // landscape, touches top and bottom
        {3000, 3000, 595, 842, 595, 595, 0, 123},   // square: portrait
        {3000, 4000, 595, 842, 595, 793, 0, 24},
        {1, 1, 595, 842, 595, 595, 0, 123},
        {20000, 300, 842, 595, 842, 13, 0, 291},
        {300, 20000, 595, 842, 13, 842, 291, 0},
        {100000, 1, 842, 595, 842, 1, 0, 297},      // the height would round to nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph);
        const PdfLayout l = PdfPageLayout(c.pw, c.ph);
        EXPECT_EQ(l.pageWidth, c.pageW);
        EXPECT_EQ(l.pageHeight, c.pageH);
        EXPECT_EQ(l.w, c.w);
        EXPECT_EQ(l.h, c.h);
        EXPECT_EQ(l.x0, c.x0);
        EXPECT_EQ(l.y0, c.y0);
    }
    EXPECT_DOUBLE_EQ(PdfPageLayout(4000, 3000).s, 595.0 / 3000);
}

TEST(PdfPageLayout, MapsImagePointsWithYFlipped) {
    const PdfLayout l = PdfPageLayout(4000, 3000);
    const TDPoint corners[][2] = {
        {{0, 0}, {24, 595}}, {{4000, 3000}, {24 + 4000 * l.s, 0}}, {{2000, 1500}, {24 + 2000 * l.s, 595 - 1500 * l.s}}};
    for (const auto& c : corners) {
        EXPECT_DOUBLE_EQ(l.Page(c[0]).x, c[1].x);
        // The bottom corner's y is the difference of two nearly equal values, so it may miss 0 by
        // a tiny residue that EXPECT_DOUBLE_EQ would not accept.
        EXPECT_NEAR(l.Page(c[0]).y, c[1].y, 1e-9);
    }
}

TEST(PdfPageLayout, RefusesAPictureWithoutPixels) {
    EXPECT_THROW(PdfPageLayout(0, 10), RangeError);
    EXPECT_THROW(PdfPageLayout(10, 0), RangeError);
}

}  // namespace
}  // namespace vmd
