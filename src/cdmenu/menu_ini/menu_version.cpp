/*
 * Formats the four version numbers and the pre-release flag as one line of text.
 */
#include "cdmenu/menu_ini/menu_version.h"

namespace vmd {

std::string MenuVersionText(const MenuVersion& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + (v.preRelease ? " B" : " R") +
           std::to_string(v.release) + " build " + std::to_string(v.build);
}

}  // namespace vmd
