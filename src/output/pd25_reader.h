#pragma once
// The lengths measured on site with the HILTI PD25 laser distance meter, read from the
// CSV file the meter exports: one list entry per line, and the length in millimetres
// of a chosen entry for the reference rectangle's W or H.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vmd {

// A meter's export holds some hundred lines; a file far beyond these limits is not one,
// and only its beginning is taken.
constexpr size_t kPD25MaxEntries = 2000;
constexpr size_t kPD25MaxBytes = 1024 * 1024;

struct PD25Data {
    std::vector<std::string> entries;  // formatted list entries, UTF-8
    bool truncated = false;            // lines beyond the limits were left out
};

// One entry per line of the file's text: UTF-8 when the bytes are valid UTF-8 (a
// byte-order mark dropped), else Shift-JIS. Lines end at CR LF, LF or CR. Bytes that
// no text file holds (control characters other than tab, line ends, form feed and
// the old end-of-file mark) are a FileError naming fileName.
PD25Data ParsePD25Text(std::string_view bytes, const std::string& fileName);

// Reads at most kPD25MaxBytes of the file and parses them. A file that cannot be opened
// or read is a FileError naming it.
PD25Data ReadPD25File(const std::string& path);

// Fields 1 to 6 of a line (split at commas, missing ones empty, further ones ignored)
// as "%10s, %3s, %12s, %4s, %3s, %3s": each right-aligned to at least that width,
// never cut. Widths count display columns as a fixed-pitch Japanese font shows them:
// full-width characters take two, ASCII and half-width katakana one.
std::string FormatPD25Entry(std::string_view line);

// The length of an entry in millimetres: field 3 is the number, field 4 (trimmed) the
// unit: "ｍ" or "m" times 1000, "㎝" or "cm" times 10, anything else times 1. A field 3
// that is not a plain decimal number is a ConversionError saying so.
double PD25EntryLength(std::string_view entry);

// The length as written into the W or H box ("%g").
std::string PD25EntryText(std::string_view entry);

}  // namespace vmd
