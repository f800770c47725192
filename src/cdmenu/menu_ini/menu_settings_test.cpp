/*
 * Feeds small ini texts to ReadMenuSettings as bytes in memory and compares the resulting fields,
 * so no file is needed. The cases go from nothing at all, through a text with each setting
 * present, to values that cannot be read and to the different encodings. Expected colours are
 * written as numbers, with red in the lowest byte and blue in the third.
 */
#include "cdmenu/menu_ini/menu_settings.h"

#include <gtest/gtest.h>

#include "document/cp932.h"

namespace vmd {
namespace {

TEST(ReadMenuSettings, MissingFileOrSectionGivesDefaults) {
    // An empty text and a text with only a foreign section must behave alike: the TITLE under
    // [OTHER] may not leak into the menu.
    for (std::string_view text : {std::string_view(), std::string_view("[OTHER]\nTITLE=x\n")}) {
        const MenuSettings s = ReadMenuSettings(text);
        EXPECT_EQ(s.title, "ＶＭＤ　ＣＤインストール");
        EXPECT_EQ(s.wall, "");
        EXPECT_EQ(s.wallTile, 1);
        EXPECT_EQ(s.backCol, clBtnFace);
        EXPECT_EQ(s.enBtnCol, 0xE3E3E3);
        EXPECT_EQ(s.hintCol, clBlack);
        EXPECT_EQ(s.Shape(), ButtonShape::Rectangle);
        EXPECT_EQ(s.readme, 0);
        EXPECT_EQ(s.showCd, 1);
        for (int n = 1; n <= kMenuButtonCount; ++n) {
            EXPECT_FALSE(s.menus[n].Used()) << n;
            // Unused entries carry the default button colour too, because an empty value is still
            // parsed with it.
            EXPECT_EQ(s.menus[n].buttonColor, 0xE3E3E3) << n;
        }
    }
}

// The section is written [env] and one key menu3, so the test also fixes that names are found
// whatever their case. The blanks around the title must be gone afterwards.
TEST(ReadMenuSettings, EveryKey) {
    const MenuSettings s = ReadMenuSettings(
        "; disc menu\r\n"
        "[env]\r\n"
        "TITLE = Ｖｅｒｍａｄａ セットアップ \r\n"
        "WALL=pictures/wall.bmp\r\n"
        "WALLTILE=0\r\n"
        "BACKCOL=clWhite\r\n"
        "ENBTNCOL=$00FFE0C0\r\n"
        "HINTCOL=clNavy\r\n"
        "BTNTYPE=4\r\n"
        "README=1\r\n"
        "SHOWCD=0\r\n"
        "menu3=Setup,setup.exe,/s,\"Installs.\\nOne minute.\",clYellow,clBlue,clRed\r\n"
        "MENU1=Install setup.exe\r\n"
        "MENU10=Last,last.sh,,,,clMaroon\r\n");
    EXPECT_EQ(s.title, "Ｖｅｒｍａｄａ セットアップ");
    EXPECT_EQ(s.wall, "pictures/wall.bmp");
    EXPECT_EQ(s.wallTile, 0);
    EXPECT_EQ(s.backCol, 0xFFFFFF);
    EXPECT_EQ(s.enBtnCol, 0xFFE0C0);
    // clNavy is a dark blue, and blue is the third byte: 0x800000. In the same way clYellow below
    // is 0x00FFFF and clRed 0x0000FF.
    EXPECT_EQ(s.hintCol, 0x800000);
    EXPECT_EQ(s.Shape(), ButtonShape::CutCorners);
    EXPECT_EQ(s.readme, 1);
    EXPECT_EQ(s.showCd, 0);
    // MENU1 has no comma; the blank alone separates the caption from the command.
    EXPECT_EQ(s.menus[1].caption, "Install");
    EXPECT_EQ(s.menus[1].command, "setup.exe");
    EXPECT_EQ(s.menus[1].buttonColor, 0xFFE0C0);  // ENBTNCOL is the default button colour
    EXPECT_EQ(s.menus[3].caption, "Setup");
    // The backslash and n inside the quoted field must come out as a real line break.
    EXPECT_EQ(s.menus[3].explanation, "Installs.\nOne minute.");
    EXPECT_EQ(s.menus[3].buttonColor, 0x00FFFF);
    EXPECT_EQ(s.menus[3].captionColor, 0xFF0000);
    EXPECT_EQ(s.menus[3].hoverColor, 0x0000FF);
    EXPECT_FALSE(s.menus[2].Used());
    EXPECT_EQ(s.menus[10].caption, "Last");
    // Empty fields hold their place: in MENU10 the fifth field, the button colour, is empty and
    // falls back to ENBTNCOL, while clMaroon in the sixth is the caption colour.
    EXPECT_EQ(s.menus[10].buttonColor, 0xFFE0C0);
    EXPECT_EQ(s.menus[10].captionColor, 0x000080);
}

// 9 and -1 are read as numbers and turned into Rectangle by the range check in Shape(). "two" is
// no number, so btnType keeps its default 0, which is Rectangle as well.
TEST(ReadMenuSettings, ButtonTypes) {
    const struct {
        std::string_view value;
        ButtonShape shape;
    } cases[] = {
        {"0", ButtonShape::Rectangle}, {"1", ButtonShape::RoundRect}, {"2", ButtonShape::Ellipse},
        {"3", ButtonShape::Polygon},   {"4", ButtonShape::CutCorners}, {"5", ButtonShape::Oval},
        {"9", ButtonShape::Rectangle}, {"-1", ButtonShape::Rectangle}, {"two", ButtonShape::Rectangle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(ReadMenuSettings("[ENV]\nBTNTYPE=" + std::string(c.value) + "\n").Shape(), c.shape);
    }
}

TEST(ReadMenuSettings, UnreadableValuesKeepDefaults) {
    // Each value fails in its own way: a word for a number, an unknown colour name, nothing after
    // the equals sign, nine hex digits where 32 bits hold eight, and 99999999999, which is beyond
    // the int32_t maximum of 2147483647.
    const MenuSettings s = ReadMenuSettings(
        "[ENV]\nWALLTILE=yes\nBACKCOL=clPink\nENBTNCOL=\nHINTCOL=$1FFFFFFFF\nREADME=\nSHOWCD=99999999999\n");
    EXPECT_EQ(s.wallTile, 1);
    EXPECT_EQ(s.backCol, clBtnFace);
    EXPECT_EQ(s.enBtnCol, 0xE3E3E3);
    EXPECT_EQ(s.hintCol, clBlack);
    EXPECT_EQ(s.readme, 0);
    EXPECT_EQ(s.showCd, 1);
}

TEST(ReadMenuSettings, Utf8WithOrWithoutMarkElseCp932) {
    const std::string ini = "[ENV]\nTITLE=ＶＭＤ　インストール\nMENU1=説明書,manual.pdf\n";
    // The same text in three byte forms must give the same settings; with the mark left in, the
    // [ENV] line would no longer begin with its bracket.
    for (const std::string& bytes : {ini, "\xEF\xBB\xBF" + ini, Utf8ToCp932(ini)}) {
        const MenuSettings s = ReadMenuSettings(bytes);
        EXPECT_EQ(s.title, "ＶＭＤ　インストール");
        EXPECT_EQ(s.menus[1].caption, "説明書");
        EXPECT_EQ(s.menus[1].command, "manual.pdf");
    }
}

TEST(DecodeDiscText, Cp932BackslashStaysBackslash) {
    // In CP932 the byte 0x5C is often displayed as a yen sign, yet paths need it to decode as a
    // backslash. The half-width katakana beside it makes the bytes invalid as UTF-8, which forces
    // the CP932 branch.
    EXPECT_EQ(DecodeDiscText(Utf8ToCp932("setup\\setup.sh ｾｯﾄｱｯﾌﾟ")), "setup\\setup.sh ｾｯﾄｱｯﾌﾟ");
}

}  // namespace
}  // namespace vmd
