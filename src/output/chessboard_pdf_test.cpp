/*
 * Checks the drawn squares by searching the inflated page content for fill operators, and the size
 * limits by whether the result is empty.
 */
#include "output/chessboard_pdf.h"

#include <gtest/gtest.h>

#include "output/pdf_test_support.h"

namespace vmd {
namespace {

TEST(ChessboardPdf, DrawsEverySecondSquareAtItsTrueSize) {
    const std::string pdf = ChessboardPdf(9, 6, 25);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    const std::string content = pdf_test::InflateStreamAfter(pdf, "4 0 obj");
    // 10 x 7 squares, 35 of them black, each 25 mm = 70.866 points.
    size_t count = 0;
    // Each filled rectangle ends in this operator, so counting it counts the black squares.
    for (size_t at = content.find(" re f"); at != std::string::npos; at = content.find(" re f", at + 1)) ++count;
    EXPECT_EQ(count, 35u);
    EXPECT_NE(content.find("70.8661 70.8661 re f"), std::string::npos) << content.substr(0, 400);
    pdf_test::TempDir dir;
    pdf_test::WriteBytes(dir / "board.pdf", pdf);
    EXPECT_TRUE(pdf_test::QpdfClean(dir, dir / "board.pdf"));
}

TEST(ChessboardPdf, RefusesBoardsThatDoNotFitTheSheet) {
    EXPECT_TRUE(ChessboardPdf(9, 6, 40).empty());
    EXPECT_TRUE(ChessboardPdf(1, 6, 25).empty());
    // The tightest fit: 6 x 30 mm of board plus 30 mm of margins and captions is exactly the 210
    // mm page height.
    EXPECT_FALSE(ChessboardPdf(7, 5, 30).empty());
}

}  // namespace
}  // namespace vmd
