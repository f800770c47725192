/*
 * Turns colour text from the settings into a stored value, and a stored value into a colour to
 * paint. StringToColor tries the names first, then hexadecimal, then a decimal number. ColorToRgb
 * looks system colours up in a table and swaps the bytes of plain ones.
 */
#include "cdmenu/menu_ini/menu_colors.h"

#include <array>
#include <charconv>

#include "cdmenu/menu_ini/comma_text.h"
#include "document/ini_file.h"

namespace vmd {

namespace {

struct NamedColor {
    std::string_view name;
    TColor value;
};

// Plain values are in blue-green-red order, so clRed is 0x0000FF. The SystemColor numbers are
// positions in kSystemRgb; 25 has no name here, but the table keeps its slot so that clHotLight
// finds entry 26.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},    {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},      {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},   {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},    {"clNone", clNone},        {"clDefault", clDefault},
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
};

// The classic desktop's system colours, 0xRRGGBB, by index.
constexpr std::array<uint32_t, 31> kSystemRgb = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// "$hex" or "0xhex" of up to 32 bits, wrapping into the signed value.
std::optional<TColor> ParseHexColor(std::string_view s) {
    if (!s.empty() && s.front() == '$') s.remove_prefix(1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    else return std::nullopt;
    uint64_t value = 0;
    // Parsing into 64 bits lets "$100000000" be read and then refused by the range test instead of
    // losing its top digit. The end check refuses trailing characters, and the empty check a lone
    // "$".
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value > 0xFFFFFFFFu) return std::nullopt;
    // Goes through 32 bits so that $FF00000F becomes -16777201, the negative form that marks a
    // system colour.
    return static_cast<TColor>(static_cast<uint32_t>(value));
}

}  // namespace

std::optional<TColor> StringToColor(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    for (const NamedColor& c : kNamedColors)
        if (SameIniName(c.name, s)) return c.value;
    if (const std::optional<TColor> hex = ParseHexColor(s)) return hex;
    return ParseIniInt(s);
}

std::optional<uint32_t> ColorToRgb(TColor color) {
    // Both special values are positive, so they must be caught before the plain branch, where
    // clNone would come out as white and clDefault as black.
    if (color == clNone || color == clDefault) return std::nullopt;
    if (color < 0) {
        // Only the low byte counts: 0xFF00000F and 0x8000000F both give index 15. An index past
        // the table, such as 200, paints black.
        const size_t index = static_cast<uint32_t>(color) & 0xFFu;
        return index < kSystemRgb.size() ? kSystemRgb[index] : 0x000000u;
    }
    const auto bgr = static_cast<uint32_t>(color);
    // Swaps red and blue and drops the high byte: 0x00F0FFFF becomes 0xFFFFF0.
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

}  // namespace vmd
