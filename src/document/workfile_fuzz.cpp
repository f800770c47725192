// libFuzzer target for the readers of the work files. Any input must end in a
// decoded file or a FileError: no crash, no hang, no allocation beyond the input's
// size. What the reader accepts must be writable, and writing it again after reading
// it back must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/setting_file.h"
#include "geometry/errors.h"

namespace {

std::string Reencode(const vmd::SettingFileContent& c) {
    return vmd::EncodeSettingFile(c.Plane, c.Plane.ReferenceW, c.Plane.ReferenceH, c.EffectSettings,
                                  c.Lens.value_or(vmd::LensUse{}));
}

void CheckSettingFile(std::string_view bytes) {
    std::optional<vmd::SettingFileContent> first;
    try {
        first = vmd::DecodeSettingFile(bytes, "fuzz.tmp");
    } catch (const vmd::FileError&) {
        return;
    }
    if (!first) return;
    const std::string written = Reencode(*first);
    const std::optional<vmd::SettingFileContent> second = vmd::DecodeSettingFile(written, "again.tmp");
    if (!second || Reencode(*second) != written) __builtin_trap();
}

void CheckCrossLineFile(std::string_view bytes) {
    try {
        if (const auto c = vmd::DecodeCrossLineFile(bytes, "fuzz.tmp")) {
            vmd::TCrossData cross;
            cross.CrossLineSet = c->CrossLineSet;
            cross.CrossLinePoint = c->CrossLinePoint;
            if (vmd::EncodeCrossLineFile(cross) != bytes.substr(0, vmd::kCrossLineFileSize)) __builtin_trap();
        }
    } catch (const vmd::FileError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckSettingFile(bytes);
    CheckCrossLineFile(bytes);
    (void)vmd::DecodeNeighbourRectangle(bytes);
    return 0;
}
