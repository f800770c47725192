/*
 * Reads ini text into sections that keep their entries in file order, and writes them back as
 * text. Each section list and entry list has a hash index from the lowercased name to a position,
 * so lookups ignore ASCII case while the first spelling is kept for output. Positions stay valid
 * because nothing is ever removed. Parse and Set both fill this structure, but on an equal key
 * Parse keeps the old value and Set replaces it.
 */
#include "document/ini_file.h"

#include <charconv>

namespace vmd {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Changes A to Z only and ignores the locale, so the bytes of UTF-8 names pass through untouched.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Takes an optional sign, then an optional base prefix, then digits up to the end: " -$10 " gives
// -16. A bare "0x" is too short for the prefix rule and fails as a decimal number with a stray x.
std::optional<int32_t> ParseIniInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // from_chars accepts a minus sign itself, so "--5" arrives here as -5 and is refused by the
    // sign test. Leftover characters fail as well.
    if (ec != std::errc() || end != s.data() + s.size() || magnitude < 0) return std::nullopt;
    // Worked out in 64 bits because the magnitude of -2147483648 does not fit in 32; the same
    // number without the sign is refused.
    const int64_t v = negative ? -magnitude : magnitude;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // A repeated header continues the section already there. Adding a section may move the
            // others in memory, so `current` is set anew from each call.
            current = &ini.SectionFor(Trim(trimmed.substr(1, trimmed.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (current == nullptr || eq == std::string_view::npos) continue;
        // Only the key is trimmed; the value comes from the untrimmed line, so "Key = a" stores "
        // a" with its space.
        const std::string_view key = Trim(line.substr(0, eq));
        // The index gets the position the entry is about to take. For a key already present
        // emplace does nothing, and the later line is dropped.
        if (current->index.emplace(Folded(key), current->entries.size()).second)
            current->entries.emplace_back(std::string(key), std::string(line.substr(eq + 1)));
    }
    return ini;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    const auto it = index_.find(Folded(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

// The reference holds only until the next new section, which may reallocate the vector.
IniFile::Section& IniFile::SectionFor(std::string_view name) {
    const auto [it, added] = index_.emplace(Folded(name), sections_.size());
    if (added) sections_.push_back(Section{std::string(name), {}, {}});
    return sections_[it->second];
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (s == nullptr) return std::nullopt;
    const auto it = s->index.find(Folded(key));
    if (it == s->index.end()) return std::nullopt;
    return s->entries[it->second].second;
}

std::optional<int32_t> IniFile::GetInt(std::string_view section, std::string_view key) const {
    const std::optional<std::string> v = Get(section, key);
    if (!v) return std::nullopt;
    return ParseIniInt(*v);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) value = {};
    Section& s = SectionFor(section);
    const auto [it, added] = s.index.emplace(Folded(key), s.entries.size());
    if (added) s.entries.emplace_back(std::string(key), std::string(value));
    else s.entries[it->second].second = std::string(value);
}

std::string IniFile::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += "\n";
        out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.entries) out += k + "=" + v + "\n";
    }
    return out;
}

std::vector<IniFile::Entry> IniFile::Entries() const {
    std::vector<Entry> out;
    for (const Section& s : sections_)
        for (const auto& [k, v] : s.entries) out.push_back(Entry{s.name, k, v});
    return out;
}

}  // namespace vmd
