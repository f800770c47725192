#pragma once
// The one font of the report: "ＭＳ ゴシック" as a Type0 font over a CID TrueType
// font with the Shift-JIS encoding 90msp-RKSJ-H. Referenced, not embedded: the
// reader substitutes a Japanese Gothic face.
#include <string>

namespace vmd {

// The dictionaries (without "n 0 obj" framing), given the numbers of the objects
// they refer to.
std::string PdfType0FontDict(int descendantObject);
std::string PdfCidFontDict(int descriptorObject);
std::string PdfFontDescriptorDict();

}  // namespace vmd
