/*
 * Turns the bytes of a disc's ini file into a MenuSettings that can be used whatever the input
 * was. The file reader fetches the bytes with a size limit and passes them on, the text is brought
 * to UTF-8 and parsed, and a small reader object overwrites a default only where a key gives a
 * usable value.
 */
#include "cdmenu/menu_ini/menu_settings.h"

#include <optional>

#include "cdmenu/menu_ini/comma_text.h"
#include "document/atomic_file.h"
#include "document/cp932.h"
#include "document/ini_file.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

constexpr std::string_view kSection = "ENV";
// As for vmd.ini: a settings file is a few kilobytes, anything this large is none.
constexpr size_t kMaxMenuSettingsBytes = size_t{1} << 20;

class EnvReader {
public:
    explicit EnvReader(const IniFile& ini) : ini_(ini) {}

    // A key that is present replaces the default even when trimming leaves nothing; only an absent
    // key keeps it.
    void Text(std::string_view key, std::string& value) const {
        if (const auto v = ini_.Get(kSection, key)) value = std::string(TrimBlanks(*v));
    }
    void Int(std::string_view key, int32_t& value) const {
        if (const auto v = ini_.GetInt(kSection, key)) value = *v;
    }
    void Color(std::string_view key, TColor& value) const {
        const auto v = ini_.Get(kSection, key);
        if (!v) return;
        if (const std::optional<TColor> c = StringToColor(*v)) value = *c;
    }

private:
    const IniFile& ini_;
};

}  // namespace

ButtonShape MenuSettings::Shape() const {
    // The range is checked before the cast, so btnType 9 or -1 gives Rectangle and not a value
    // outside the enum.
    return btnType >= 0 && btnType <= 5 ? static_cast<ButtonShape>(btnType) : ButtonShape::Rectangle;
}

std::string DecodeDiscText(std::string_view fileBytes) {
    std::string text(fileBytes);
    if (IsValidUtf8(text)) {
        // The mark is three bytes long; left in place it would stand in front of the first line of
        // the text.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        return text;
    }
    return Cp932ToUtf8(text);
}

MenuSettings ReadMenuSettings(std::string_view fileBytes) {
    const IniFile ini = IniFile::Parse(DecodeDiscText(fileBytes));
    const EnvReader env(ini);
    MenuSettings s;
    env.Text("TITLE", s.title);
    env.Text("WALL", s.wall);
    env.Int("WALLTILE", s.wallTile);
    env.Color("BACKCOL", s.backCol);
    env.Color("ENBTNCOL", s.enBtnCol);
    env.Color("HINTCOL", s.hintCol);
    env.Int("BTNTYPE", s.btnType);
    env.Int("README", s.readme);
    env.Int("SHOWCD", s.showCd);
    // This loop must follow the reading of ENBTNCOL, whose colour each entry takes as its default.
    // An absent MENUn is parsed as an empty string, so its element still gets that colour.
    for (int n = 1; n <= kMenuButtonCount; ++n) {
        std::string value;
        env.Text("MENU" + std::to_string(n), value);
        s.menus[n] = ParseMenuData(value, s.enBtnCol);
    }
    return s;
}

MenuSettings ReadMenuSettingsFile(const std::string& path, std::string* problem) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadWholeFile(path, kMaxMenuSettingsBytes);
    } catch (const FileError& e) {
        if (problem) *problem = e.what();
        return MenuSettings{};
    }
    // An empty optional is the missing file: defaults, with `problem` left untouched.
    return bytes ? ReadMenuSettings(*bytes) : MenuSettings{};
}

}  // namespace vmd
