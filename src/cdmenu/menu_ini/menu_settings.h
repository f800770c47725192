#pragma once
// The settings of the disc menu: section [ENV] of discmenu.ini beside the program.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cdmenu/menu_ini/menu_colors.h"
#include "cdmenu/menu_ini/menu_data.h"

namespace vmd {

enum class ButtonShape { Rectangle, RoundRect, Ellipse, Polygon, CutCorners, Oval };

constexpr int kMenuButtonCount = 10;

struct MenuSettings {
    std::string title = "ＶＭＤ　ＣＤインストール";
    std::string wall;  // a picture that replaces the built-in wallpaper
    int32_t wallTile = 1;  // 1: the wallpaper is repeated, else drawn once at the top left
    TColor backCol = clBtnFace;
    TColor enBtnCol = 0x00E3E3E3;
    TColor hintCol = clBlack;
    int32_t btnType = 0;
    std::array<TMenuData, kMenuButtonCount + 1> menus{};  // 1..10; element 0 is unused
    int32_t readme = 0;
    int32_t showCd = 1;

    ButtonShape Shape() const;
};

// Reads the bytes of discmenu.ini: UTF-8 when they are valid UTF-8 (a byte order mark is
// dropped), else CP932, as disc files written on the other platform are. Missing keys,
// and numbers or colours that cannot be read, keep the defaults.
MenuSettings ReadMenuSettings(std::string_view fileBytes);

// Reads discmenu.ini at `path` as the measuring program reads vmd.ini: only a regular
// file (a pipe or a device under that name counts as missing, and nothing waits for a
// writer), at most 1 MiB. A missing file gives the defaults; a file that cannot be read
// or is larger gives the defaults too, and `problem` (when given) gets the reader's
// message, the one vmd.ini gets.
MenuSettings ReadMenuSettingsFile(const std::string& path, std::string* problem = nullptr);

// The text of a settings or read-me file of the disc, as UTF-8.
std::string DecodeDiscText(std::string_view fileBytes);

}  // namespace vmd
