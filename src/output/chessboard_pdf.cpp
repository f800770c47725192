/*
 * Lays out one page in millimetres, measured from its lower left corner, and converts to points
 * only in the calls to PdfWriter. The size check comes before the writer is created, so the result
 * is either an empty string or a finished document. Only the black squares are painted; the white
 * ones are bare paper.
 */
#include "output/chessboard_pdf.h"

#include "output/pdf_writer.h"

namespace vmd {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kPageWidthMm = 297;  // A4 landscape
constexpr double kPageHeightMm = 210;
// The white margin the corner search needs around the board, and the printer's own.
constexpr double kMarginMm = 10;

}  // namespace

std::string ChessboardPdf(int columns, int rows, double squareMm) {
    const double boardW = (columns + 1) * squareMm, boardH = (rows + 1) * squareMm;
    // The height needs 10 mm beyond both margins for the bar and caption: 7 x 5 corners at 30 mm
    // take 180 + 20 + 10 = 210 and still fit. The negated comparison also turns away NaN.
    if (columns < 2 || rows < 2 || !(squareMm > 0) || boardW + 2 * kMarginMm > kPageWidthMm ||
        boardH + 2 * kMarginMm + 10 > kPageHeightMm)
        return {};
    PdfWriter pdf;
    pdf.SetPageSize(kPageWidthMm * kPointsPerMm, kPageHeightMm * kPointsPerMm);
    pdf.SetTitle("レンズ補正用チェスボード");
    pdf.SetCreator("Vermada");
    pdf.SetCreationTime(0);  // the same bytes on every build
    pdf.BeginDoc();
    // 9 x 6 corners at 25 mm give left 23.5 and bottom 20.5; the 3 mm upward shift makes room for
    // the bar, then at 10.5 mm.
    const double left = (kPageWidthMm - boardW) / 2, bottom = (kPageHeightMm - boardH) / 2 + 3;
    pdf.SetFillColor(0, 0, 0);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            if ((r + c) % 2 == 0)
                pdf.FillRect((left + c * squareMm) * kPointsPerMm, (bottom + r * squareMm) * kPointsPerMm,
                             squareMm * kPointsPerMm, squareMm * kPointsPerMm);
    // A 100 mm bar below the board: measured with a ruler after printing.
    const double barY = (bottom - 10) * kPointsPerMm;
    pdf.SetLineWidth(0.8);
    pdf.SetStrokeColor(0, 0, 0);
    pdf.Line({left * kPointsPerMm, barY}, {(left + 100) * kPointsPerMm, barY});
    for (double at : {0.0, 100.0})
        pdf.Line({(left + at) * kPointsPerMm, barY - 4}, {(left + at) * kPointsPerMm, barY + 4});
    pdf.SetFontSize(9);
    pdf.DrawText((left + 104) * kPointsPerMm, barY - 3,
                 "← 100 mm. 倍率 100% (実寸) で印刷し, 定規で確かめてください.", 0);
    const std::string boardText = "内側の角 " + std::to_string(columns) + "×" + std::to_string(rows) + ", 升目 " +
                             std::to_string(static_cast<int>(squareMm)) + " mm";
    pdf.DrawText(left * kPointsPerMm, (bottom + boardH + 4) * kPointsPerMm,
                 "Vermada レンズ補正用チェスボード (" + boardText +
                     "). 平らな板に貼り, 向きと距離を変えて 10～20 枚撮ってください.",
                 0);
    return pdf.EndDoc();
}

}  // namespace vmd
