#pragma once
// Shift-JIS (code page 932) for the stored names and the files peers read.
#include <string>

namespace vmd {

// Characters that CP932 cannot hold become '?'. Characters that come back
// differently from CP932 (wave dash, minus sign, yen sign) are mapped first to the
// forms that round-trip.
std::string Utf8ToCp932(const std::string& utf8);
// Invalid bytes become U+FFFD.
std::string Cp932ToUtf8(const std::string& cp932);

// The longest prefix of a CP932 byte string that fits in maxBytes without splitting
// a two-byte character.
std::string CutCp932(const std::string& cp932, size_t maxBytes);

bool IsValidUtf8(const std::string& s);

}  // namespace vmd
