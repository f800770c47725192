/*
 * Splits a settings value into fields in one pass from left to right. SplitCommaText moves a
 * single position through the text and hands it to ReadQuoted at an opening quote, which returns
 * where to go on.
 */
#include "cdmenu/menu_ini/comma_text.h"

namespace vmd {

namespace {

// The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as blanks, where char
// is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// text[pos] is the opening quote; returns the position after the closing one.
size_t ReadQuoted(std::string_view text, size_t pos, std::string& field) {
    ++pos;
    while (pos < text.size()) {
        const size_t quote = text.find('"', pos);
        if (quote == std::string_view::npos) break;
        field.append(text.substr(pos, quote - pos));
        // A doubled quote yields one quote and reading goes on: "say ""hi""" becomes say "hi".
        if (quote + 1 < text.size() && text[quote + 1] == '"') {
            field += '"';
            pos = quote + 2;
            continue;
        }
        return quote + 1;
    }
    if (pos < text.size()) field.append(text.substr(pos));
    return text.size();
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> fields;
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
    };
    skipBlanks();
    while (pos < text.size()) {
        std::string field;
        if (text[pos] == '"') {
            pos = ReadQuoted(text, pos, field);
        } else {
            const size_t start = pos;
            while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != ',') ++pos;
            field.assign(text.substr(start, pos - start));
        }
        fields.push_back(std::move(field));
        skipBlanks();
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            // Tested before blanks are skipped, so "a," gives two fields but "a, " only one.
            if (pos == text.size()) fields.emplace_back();
            skipBlanks();
        }
    }
    return fields;
}

}  // namespace vmd
