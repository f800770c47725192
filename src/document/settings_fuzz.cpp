// libFuzzer target for the reader of vmd.ini. Any bytes must give settings (no crash, no
// hang, no allocation far beyond the input), and every number must lie in its setting's
// range, whatever the file says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/app_settings.h"
#include "document/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vmd::AppSettings s = vmd::ParseAppSettings(text, vmd::AppSettings::Defaults("/opt/vmd", "/home/user"));
    const auto inside = [](int32_t v, vmd::SettingRange r) { return v >= r.min && v <= r.max; };
    if (!inside(s.PanWindowPixels, vmd::kPanWindowPixelsRange) || !inside(s.DrawTextSize, vmd::kDrawTextSizeRange) ||
        !inside(s.DeleteTempLimit, vmd::kDeleteTempLimitRange))
        __builtin_trap();
    // What the parser kept can be written and read again.
    const vmd::IniFile ini = vmd::IniFile::Parse(text);
    (void)vmd::IniFile::Parse(ini.Text());
    return 0;
}
