#pragma once
// One button of the disc menu, as a MENUn line of discmenu.ini gives it:
// caption, command, parameters, explanation, button colour, caption colour, hover colour.
#include <string>
#include <string_view>

#include "cdmenu/menu_ini/menu_colors.h"

namespace vmd {

struct TMenuData {
    std::string caption;
    std::string command;     // a program or a document to open
    std::string parameters;  // for a program
    std::string explanation; // shown under the buttons while the mouse is over the button
    TColor buttonColor = 0;
    TColor captionColor = clBlack;
    TColor hoverColor = clGray;  // caption colour while the mouse is over the button

    // A button without a caption stays unused.
    bool Used() const { return !caption.empty(); }
};

// Missing fields keep their defaults; a colour field that is blank or not a colour keeps
// the default too. In the explanation every backslash-n becomes a line break.
TMenuData ParseMenuData(std::string_view value, TColor buttonColor);

}  // namespace vmd
