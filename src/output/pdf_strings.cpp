/*
 * Turns byte strings and UTF-8 text into the string and name tokens of a PDF file. Text to be
 * drawn is converted to CP932 first, and the converted bytes then decide between a literal and a
 * hexadecimal token. Document information text is instead decoded code point by code point and
 * written as UTF-16BE hex digits.
 */
#include "output/pdf_strings.h"

#include <cstdint>

#include "document/cp932.h"

namespace vmd {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, unsigned char c) {
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

// The gap from 0xA0 to 0xDF keeps half-width katakana out, so 0xB6 counts as a single byte.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Code points of valid UTF-8; a broken sequence gives U+FFFD for its first byte.
template <typename Fn>
void ForEachCodePoint(const std::string& s, Fn fn) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut short by the end of the text fails here, which keeps the loop below from
        // reading past the data.
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Only one byte is skipped on failure, so the bytes E3 41 give U+FFFD and then "A".
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            fn(0xFFFDu);
            ++i;
            continue;
        }
        fn(cp);
        i += len;
    }
}

void AppendUtf16Unit(std::string& out, uint32_t unit) {
    AppendHexByte(out, static_cast<unsigned char>(unit >> 8));
    AppendHexByte(out, static_cast<unsigned char>(unit & 0xFF));
}

}  // namespace

std::string PdfLiteralString(std::string_view bytes) {
    std::string out = "(";
    for (char ch : bytes) {
        // The range test needs the unsigned value: where char is signed, bytes from 0x80 up would
        // be negative and pass for control bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            // All three digits are written so that a digit following in the text can't join the
            // escape; 0x0D gives \015.
            out += '\\';
            out += static_cast<char>('0' + (c >> 6));
            out += static_cast<char>('0' + ((c >> 3) & 7));
            out += static_cast<char>('0' + (c & 7));
        } else {
            out += ch;
        }
    }
    out += ')';
    return out;
}

std::string PdfHexString(std::string_view bytes) {
    std::string out = "<";
    for (char ch : bytes) AppendHexByte(out, static_cast<unsigned char>(ch));
    out += '>';
    return out;
}

bool HasDoubleByteCharacter(std::string_view cp932) {
    size_t i = 0;
    while (i < cp932.size()) {
        if (!IsLeadByte(static_cast<unsigned char>(cp932[i]))) {
            ++i;
            continue;
        }
        // The first lead byte with a byte after it settles the answer, so trail bytes never need
        // stepping over. A lead byte at the very end doesn't count.
        if (i + 1 < cp932.size()) return true;
        ++i;
    }
    return false;
}

std::string PdfShiftJisText(const std::string& utf8) {
    const std::string bytes = Utf8ToCp932(utf8);
    // A trail byte can equal a backslash, as in 表 (95 5C); in hexadecimal it needs no escape.
    return HasDoubleByteCharacter(bytes) ? PdfHexString(bytes) : PdfLiteralString(bytes);
}

std::string PdfInfoText(const std::string& utf8) {
    std::string out = "<FEFF001B6A61001B";
    ForEachCodePoint(utf8, [&](uint32_t cp) {
        if (cp < 0x10000) {
            AppendUtf16Unit(out, cp);
        } else {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D
            // give D83D and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            AppendUtf16Unit(out, 0xD800 + (cp >> 10));
            AppendUtf16Unit(out, 0xDC00 + (cp & 0x3FF));
        }
    });
    out += '>';
    return out;
}

std::string PdfHexName(std::string_view bytes) {
    std::string out = "/";
    for (char ch : bytes) {
        out += '#';
        AppendHexByte(out, static_cast<unsigned char>(ch));
    }
    return out;
}

}  // namespace vmd
