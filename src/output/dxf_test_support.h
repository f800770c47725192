#pragma once
// Test support for the DXF tests: the file read back as group pairs, and its tables and
// entities by kind and layer. Not part of the library's interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/cp932.h"
#include "geometry/records.h"

namespace vmd::dxf_test {

struct Entity {
    std::string type;                                // LINE, POLYLINE, VERTEX, SEQEND, TEXT, LAYER...
    std::vector<std::pair<int, std::string>> groups;  // after the type, in file order

    std::string get(int code) const {
        for (const auto& [c, v] : groups)
            if (c == code) return v;
        return {};
    }
    double number(int code) const { return std::strtod(get(code).c_str(), nullptr); }
    TDPoint point(int code = 10) const { return {number(code), number(code + 10)}; }
    std::string layer() const { return get(8); }
};

// The file's group pairs, texts back in UTF-8. Every code line must be a whole number
// and the lines must pair up, or the test fails here.
inline std::vector<std::pair<int, std::string>> Pairs(const std::string& cp932) {
    const std::string text = Cp932ToUtf8(cp932);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end of the file";
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    EXPECT_EQ(lines.size() % 2, 0u) << "group codes and values pair up";
    std::vector<std::pair<int, std::string>> pairs;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        char* end = nullptr;
        const long code = std::strtol(lines[i].c_str(), &end, 10);
        EXPECT_TRUE(end != lines[i].c_str() && *end == '\0') << "not a group code: '" << lines[i] << "'";
        pairs.emplace_back(static_cast<int>(code), lines[i + 1]);
    }
    return pairs;
}

// The entries of a section (the entities, or the table entries of TABLES), each from its
// 0 group to the next.
inline std::vector<Entity> Section(const std::string& cp932, const std::string& name) {
    const auto pairs = Pairs(cp932);
    std::vector<Entity> out;
    bool inside = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (code == 2 && i > 0 && pairs[i - 1] == std::pair<int, std::string>{0, "SECTION"}) inside = value == name;
        if (!inside) continue;
        if (code == 0 && value == "ENDSEC") break;
        if (code == 0) out.push_back(Entity{value, {}});
        else if (!out.empty()) out.back().groups.emplace_back(code, value);
    }
    return out;
}

inline std::vector<Entity> OfType(const std::vector<Entity>& all, const std::string& type) {
    std::vector<Entity> out;
    for (const Entity& e : all)
        if (e.type == type) out.push_back(e);
    return out;
}

// The vertices of each POLYLINE, in order.
inline std::vector<std::vector<TDPoint>> PolylineVertices(const std::vector<Entity>& entities) {
    std::vector<std::vector<TDPoint>> out;
    for (const Entity& e : entities) {
        if (e.type == "POLYLINE") out.emplace_back();
        else if (e.type == "VERTEX" && !out.empty()) out.back().push_back(e.point());
    }
    return out;
}

}  // namespace vmd::dxf_test
