/*
 * Fills one button's record from the comma-separated fields of a settings value, leaving defaults
 * wherever a field gives nothing usable.
 */
#include "cdmenu/menu_ini/menu_data.h"

#include <vector>

#include "cdmenu/menu_ini/comma_text.h"

namespace vmd {

namespace {

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs a following 'n', so a backslash before another character, or at the end, is copied
        // as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Leaves color untouched when the field is missing or unreadable, so the caller must put the
// default there first.
void ReadColor(const std::vector<std::string>& fields, size_t index, TColor& color) {
    if (index >= fields.size()) return;
    if (const std::optional<TColor> c = StringToColor(fields[index])) color = *c;
}

}  // namespace

TMenuData ParseMenuData(std::string_view value, TColor buttonColor) {
    const std::vector<std::string> fields = SplitCommaText(value);
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    TMenuData d;
    d.caption = field(0);
    d.command = field(1);
    d.parameters = field(2);
    d.explanation = WithLineBreaks(field(3));
    d.buttonColor = buttonColor;
    ReadColor(fields, 4, d.buttonColor);
    ReadColor(fields, 5, d.captionColor);
    ReadColor(fields, 6, d.hoverColor);
    return d;
}

}  // namespace vmd
