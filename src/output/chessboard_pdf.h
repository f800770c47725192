#pragma once
// The chessboard to print for a lens calibration: one A4 page, landscape, the squares at
// their true size when printed at 100 %, a scale bar to check that, and how to use it.
#include <string>

namespace vmd {

// `columns` x `rows` inner corners (the board has one square more each way), squares of
// `squareMm`. The whole file; empty when the board does not fit on the page.
std::string ChessboardPdf(int columns, int rows, double squareMm);

}  // namespace vmd
