#pragma once
// A small ini file held in memory: "[Section]" lines and "Key=Value" lines.
// Section and key names compare without regard to ASCII case, as ini files do;
// values are kept exactly (only a CR of a CRLF line end is dropped). Lines before
// the first section, lines without "=", and comment lines (";" or "#") are skipped.
// The first of two equal keys in a section wins.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vmd {

class IniFile {
public:
    static IniFile Parse(std::string_view text);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // nullopt when the key is missing or its value is not a 32-bit integer (decimal,
    // or hexadecimal with "$" or "0x"; spaces around it are allowed).
    std::optional<int32_t> GetInt(std::string_view section, std::string_view key) const;

    // Sections and keys are written in the order they were first set. A value that
    // holds a line break cannot be one line of the file; it is stored empty, so that
    // it can never turn into lines of its own.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, int64_t value) {
        Set(section, key, std::to_string(value));
    }

    // Sections separated by an empty line, "\n" line ends.
    std::string Text() const;

    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    // Every key of every section, in file order.
    std::vector<Entry> Entries() const;

private:
    // Names are looked up through their ASCII-lowercased form: a file of a megabyte
    // holds a hundred thousand keys, and comparing each with all before it took minutes.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, size_t> index;  // lowercased key -> entries
    };
    const Section* FindSection(std::string_view name) const;
    Section& SectionFor(std::string_view name);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;  // lowercased name -> sections_
};

// Whether two section or key names are the same for an ini file (ASCII case ignored).
bool SameIniName(std::string_view a, std::string_view b);

// Parses a whole 32-bit integer the way GetInt does.
std::optional<int32_t> ParseIniInt(std::string_view text);

}  // namespace vmd
