#include "cdmenu/menu_ini/menu_colors.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(StringToColor, NamesAndNumbers) {
    const struct {
        std::string_view text;
        std::optional<TColor> color;
    } cases[] = {
        {"clRed", 0x0000FF},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clMoneyGreen", 0xC0DCC0},
        {"clCream", 0xF0FBFF},
        {"CLRED", 0x0000FF},          // letter case does not matter
        {"  clNavy ", 0x800000},
        {"clBtnFace", static_cast<TColor>(0xFF00000F)},
        {"clInfoBk", static_cast<TColor>(0xFF000018)},
        {"clMenuBar", static_cast<TColor>(0xFF00001E)},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"$00E3E3E3", 0xE3E3E3},
        {"$00bbggrr", std::nullopt},
        {"0x0000FF", 0x0000FF},
        {"$FF00000F", static_cast<TColor>(0xFF00000F)},  // wraps to the system button face
        {"8421504", 0x808080},
        {"-16777201", static_cast<TColor>(0xFF00000F)},
        {"$100000000", std::nullopt},
        {"4294967295", std::nullopt},  // decimal must fit 32 bits
        {"clRedd", std::nullopt},
        {"Red", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(StringToColor(c.text), c.color);
    }
}

TEST(ColorToRgb, PlainSystemAndSpecialColours) {
    const struct {
        TColor color;
        std::optional<uint32_t> rgb;
    } cases[] = {
        {0x0000FF, 0xFF0000u},                           // $00BBGGRR: red
        {0x00E3E3E3, 0xE3E3E3u},
        {0x00F0FFFF, 0xFFFFF0u},
        {0x01123456, 0x563412u},                         // flags in the high byte are not colour
        {clBtnFace, 0xF0F0F0u},
        {SystemColor(8), 0x000000u},                     // window text
        {SystemColor(24), 0xFFFFE1u},                    // hint background
        {static_cast<TColor>(0x8000000F), 0xF0F0F0u},    // older system colour form, same index
        {SystemColor(200), 0x000000u},                   // no such system colour
        {clNone, std::nullopt},
        {clDefault, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ColorToRgb(c.color), c.rgb);
    }
}

}  // namespace
}  // namespace vmd
