// Reads arbitrary bytes as discmenu.ini and each MENUn value as comma text; a damaged or
// hostile file on a disc must never crash the menu.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cdmenu/menu_ini/comma_text.h"
#include "cdmenu/menu_ini/menu_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vmd::MenuSettings s = vmd::ReadMenuSettings(bytes);
    for (int n = 1; n <= vmd::kMenuButtonCount; ++n)
        if (s.menus[n].caption.size() > bytes.size() * 4 + 4) __builtin_trap();
    size_t total = 0;
    for (const std::string& field : vmd::SplitCommaText(bytes)) total += field.size();
    if (total > bytes.size()) __builtin_trap();
    (void)vmd::StringToColor(bytes);
    return 0;
}
