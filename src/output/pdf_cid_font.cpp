#include "output/pdf_cid_font.h"

#include "output/pdf_strings.h"

namespace vmd {

namespace {

// "ＭＳ ゴシック" in Shift-JIS, the name every reader knows the face by.
const std::string& BaseFontName() {
    static const std::string name =
        PdfHexName("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
    return name;
}

std::string Ref(int object) { return std::to_string(object) + " 0 R"; }

}  // namespace

std::string PdfType0FontDict(int descendantObject) {
    return "<< /Type /Font /Name /F0 /Subtype /Type0 /BaseFont " + BaseFontName() +
           " /Encoding /90msp-RKSJ-H /DescendantFonts [ " + Ref(descendantObject) + " ] >>";
}

std::string PdfCidFontDict(int descriptorObject) {
    // Half-width ASCII (CIDs 1-94) and half-width katakana (327-389) are drawn at
    // about half an em; without these widths readers space them a full em apart.
    return "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + BaseFontName() +
           " /WinCharSet 128 /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >>"
           " /DW 1000 /W [ 1 94 479 326 [ 958 ] 327 389 479 631 [ 479 ] ] /FontDescriptor " +
           Ref(descriptorObject) + " >>";
}

std::string PdfFontDescriptorDict() {
    return "<< /Type /FontDescriptor /FontName " + BaseFontName() +
           " /Flags 4 /FontBBox [ -143 -143 1015 872 ] /StemV 78 /Ascent 872 /CapHeight 872"
           " /Descent -143 /ItalicAngle 0 >>";
}

}  // namespace vmd
