#pragma once
// The texts the window shows of the document: the result line and the ± of what it shows.
#include <string>

#include "geometry/number_format.h"

namespace vmd {

class Document;

std::string ResultLineOf(const Document& doc, const RegionalFormats& fmt);
// pointSigma: the click error in picture pixels (vmd.ini [Extra] PointSigma).
std::string SpreadLineOf(const Document& doc, double pointSigma, const RegionalFormats& fmt);

}  // namespace vmd
