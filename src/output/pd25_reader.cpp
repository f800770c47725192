#include "output/pd25_reader.h"

#include <cmath>
#include <fstream>

#include "document/cp932.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "geometry/number_format.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Control characters that a text file never holds: a sign of binary data.
bool IsBinaryByte(unsigned char c) {
    if (c >= 0x20) return false;
    return !(c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A);
}

// Columns that a UTF-8 text takes in a fixed-pitch Japanese font: one for ASCII and
// half-width katakana (U+FF61..U+FF9F), two for every other character.
size_t DisplayWidth(std::string_view s) {
    size_t width = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (len > s.size() - i) len = s.size() - i;
        bool narrow = len == 1;
        if (len == 3) {
            const unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            narrow = cp >= 0xFF61 && cp <= 0xFF9F;
        }
        width += narrow ? 1 : 2;
        i += len;
    }
    return width;
}

std::string PadLeft(const std::string& s, size_t width) {
    const size_t w = DisplayWidth(s);
    return w >= width ? s : std::string(width - w, ' ') + s;
}

// Characters up to the space, as the old runtime's Trim removes them at both ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// The beginning of a UTF-8 text for a message, never splitting a character.
std::string Shortened(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return std::string(s);
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n)) + "…";
}

// An optional sign, digits with at most one point, at least one digit.
bool IsPlainDecimal(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    size_t digits = 0;
    size_t points = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    return digits > 0 && points <= 1;
}

[[noreturn]] void ThrowNotANumber(std::string_view field) {
    throw ConversionError("ＰＤ２５データの長さ '" + Shortened(field, 40) + "' は数値ではありません.");
}

}  // namespace

PD25Data ParsePD25Text(std::string_view bytes, const std::string& fileName) {
    ErrorFrame frame("ParsePD25Text");
    PD25Data data;
    if (bytes.size() > kPD25MaxBytes) {
        data.truncated = true;
        bytes = bytes.substr(0, kPD25MaxBytes);
        // Keep whole lines only; a single line longer than the limit is kept as far as it goes.
        size_t end = bytes.size();
        while (end > 0 && !IsLineEnd(bytes[end - 1])) --end;
        if (end > 0) bytes = bytes.substr(0, end);
    }
    while (!bytes.empty() && bytes.back() == 0x1A) bytes.remove_suffix(1);
    for (char c : bytes)
        if (IsBinaryByte(static_cast<unsigned char>(c)))
            throw FileError("'" + fileName + "' はＰＤ２５データ(csv)ではありません.");

    std::string text(bytes);
    if (IsValidUtf8(text)) {
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    } else {
        text = Cp932ToUtf8(text);
    }

    std::string_view rest(text);
    while (!rest.empty()) {
        if (data.entries.size() == kPD25MaxEntries) {
            data.truncated = true;
            break;
        }
        size_t end = 0;
        while (end < rest.size() && !IsLineEnd(rest[end])) ++end;
        data.entries.push_back(FormatPD25Entry(rest.substr(0, end)));
        if (end < rest.size() && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ++end;
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
    }
    return data;
}

PD25Data ReadPD25File(const std::string& path) {
    ErrorFrame frame("ReadPD25File");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("'" + path + "' を開けません.");
    // One byte past the limit tells that the file goes on.
    std::string bytes(kPD25MaxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || (in.fail() && !in.eof())) throw FileError("'" + path + "' を読み込めません.");
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ParsePD25Text(bytes, path);
}

std::string FormatPD25Entry(std::string_view line) {
    static constexpr size_t kWidths[] = {10, 3, 12, 4, 3, 3};
    std::string entry;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) entry += ", ";
        entry += PadLeft(GetToken(line, i + 1, ","), kWidths[i]);
    }
    return entry;
}

double PD25EntryLength(std::string_view entry) {
    ErrorFrame frame("PD25EntryLength");
    const std::string field3 = GetToken(entry, 3, ",");
    const std::string_view number = Trim(field3);
    if (!IsPlainDecimal(number)) ThrowNotANumber(number);

    const std::string field4 = GetToken(entry, 4, ",");
    const std::string_view unit = Trim(field4);
    long double factor = 1;
    if (unit == "ｍ" || unit == "m") factor = 1000;
    else if (unit == "㎝" || unit == "cm") factor = 10;
    const long double length = StrToVal(number) * factor;
    if (!std::isfinite(length)) ThrowNotANumber(number);
    return static_cast<double>(length);
}

std::string PD25EntryText(std::string_view entry) {
    ErrorFrame frame("PD25EntryText");
    return FormatGeneral(PD25EntryLength(entry));
}

}  // namespace vmd
