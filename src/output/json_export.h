#pragma once
// A JSON file of a plane's distances and areas for other programs: every item with its
// values as the program computes them, its points in real millimetres and the 95 %
// half-width (±) of each value. UTF-8, LF lines. The format is described in README.md.
#include <string>

#include "document/document.h"

namespace vmd {

// The whole file for the document's current plane; `pointSigma` is the uncertainty of a
// clicked point in picture pixels.
std::string JsonExportBytes(const Document& doc, double pointSigma);

}  // namespace vmd
