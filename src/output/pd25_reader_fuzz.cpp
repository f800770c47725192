// libFuzzer target: any bytes as a laser-meter file, then every entry as a chosen length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geometry/errors.h"
#include "output/pd25_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const vmd::PD25Data parsed = vmd::ParsePD25Text(bytes, "fuzz.csv");
        if (parsed.entries.size() > vmd::kPD25MaxEntries) __builtin_trap();
        for (const std::string& entry : parsed.entries) {
            try {
                vmd::PD25EntryText(entry);
            } catch (const vmd::ConversionError&) {
            }
        }
    } catch (const vmd::FileError&) {
    }
    return 0;
}
