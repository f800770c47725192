#pragma once
// String and name tokens of a PDF file.
#include <string>
#include <string_view>

namespace vmd {

// A literal string "(...)": "(", ")" and "\" escaped with a backslash, control bytes
// as three-digit octal escapes (a raw CR or LF would be read back as LF).
std::string PdfLiteralString(std::string_view bytes);

// A hexadecimal string "<...>" of the bytes, upper-case digits.
std::string PdfHexString(std::string_view bytes);

// A text drawn with the Shift-JIS font: the UTF-8 text in CP932, as a hexadecimal
// string when it holds a double-byte character, else as a literal string.
std::string PdfShiftJisText(const std::string& utf8);

// True when the CP932 bytes hold a double-byte character.
bool HasDoubleByteCharacter(std::string_view cp932);

// A text of the document information: UTF-16BE with byte-order mark and the Japanese
// language escape, as a hexadecimal string ("<FEFF001B6A61001B...>").
std::string PdfInfoText(const std::string& utf8);

// A name token whose every byte is written as #XX ("/#82#6C...").
std::string PdfHexName(std::string_view bytes);

}  // namespace vmd
