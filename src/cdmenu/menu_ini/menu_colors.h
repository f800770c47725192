#pragma once
// Colours as the disc menu's settings give them: the framework's colour constant names
// ("clRed", "clBtnFace", ...) or numbers, decimal or hexadecimal with "$" ($00BBGGRR).
#include <cstdint>
#include <optional>
#include <string_view>

namespace vmd {

// A colour value as stored: 0x00BBGGRR for a plain colour; a negative value names a
// system colour by its low byte (0xFF00000F is the button face); clNone and clDefault
// are two special values.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }
constexpr TColor clBtnFace = SystemColor(15);

// A colour name (letter case ignored) or a number. Hexadecimal takes up to eight digits
// and wraps to the 32-bit value, as "$FF00000F" must give a system colour; a decimal
// number must fit 32 bits. nullopt for anything else.
std::optional<TColor> StringToColor(std::string_view text);

// The colour to paint as 0xRRGGBB; system colours take the classic desktop's values.
// nullopt for clNone (nothing is painted) and clDefault (the painter's own choice).
std::optional<uint32_t> ColorToRgb(TColor color);

}  // namespace vmd
