/*
 * Gives file tests their surroundings and their data. ScratchFolder supplies a directory that
 * lives as long as the object, and ScriptedPrompter stands in for the user. The sample builders
 * fill records with varied values, so that a field lost or swapped in a round trip shows up in the
 * ExpectSame comparisons. HandBytes builds expected files byte by byte, while I32At, F64At,
 * WithI32 and WithU8 read or damage single fields at known offsets. RunUnprivileged lets
 * permission failures be tested under root too.
 */
#pragma once
// Helpers for the tests of the work files and the settings file: a scratch folder,
// a scripted prompter, small file utilities. Test code only.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/prompt.h"
#include "geometry/records.h"

namespace vmd::testing_files {

// A fresh folder under the system's temporary folder, removed with its content.
class ScratchFolder {
public:
    // An empty TMPDIR counts as unset. mkdtemp replaces the X characters in place, so it needs a
    // writable, null-terminated copy of the pattern; without a folder no test could go on, hence
    // the abort.
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vmd-files-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) == nullptr) std::abort();
        path_ = buf.data();
    }
    ~ScratchFolder() {
        std::error_code ec;
        // A test may have taken away the write permission of the folder, and its entries could not
        // be removed then. Only the top folder gets its rights back here, so a test that locks a
        // subfolder has to unlock it itself. Errors go to ec because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would hold the same path, and the first one destroyed would delete the folder
    // under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Names of all entries, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // directory_iterator gives entries in no fixed order; sorting lets a test compare against
        // a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Replaces the whole file. Binary mode keeps zero bytes and line ends exactly as given.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives nullopt, an empty one an empty string, so tests can tell the
// two apart.
inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Records every question and message; answers questions with `answer`.
class ScriptedPrompter : public Prompter {
public:
    bool answer = true;
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;

    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void Inform(const std::string& text) override { informations.push_back(text); }
    // Only counts the request and supplies no text; `answer` has no effect here.
    std::optional<std::string> InputText(const std::string&, const std::string&, const std::string&) override {
        inputRequests++;
        return std::nullopt;
    }
    int inputRequests = 0;
};

inline TDPoint P(double x, double y) { return TDPoint{x, y}; }

// A plane with a reference rectangle (corners already in screen order: top left, top
// right, bottom right, bottom left), both base lines, a measurement base, a chain of
// three distances (the middle one corrected) and two areas: a named, slanted,
// corrected rectangle and an unnamed subtracted polygon.
inline TPlane SamplePlane() {
    TPlane p;
    TBaseData& b = p.Base;
    b.BaseState = 1;
    b.BasePoint[1] = P(100.25, 100.5);
    b.BasePoint[2] = P(500.125, 120.75);
    b.BasePoint[3] = P(480.5, 400.0625);
    b.BasePoint[4] = P(120.375, 380.25);
    // The outline is closed by repeating the first corner as point 5; corners count from 1.
    b.BasePoint[5] = b.BasePoint[1];
    b.BaseLineWSet = 1;
    b.BaseLineW[1] = P(110.5, 390.5);
    b.BaseLineW[2] = P(470.5, 395.5);
    b.BaseLineHSet = 1;
    b.BaseLineH[1] = P(105.5, 110.5);
    b.BaseLineH[2] = P(118.5, 370.5);
    b.BaseUnitSet = 1;
    b.BaseUnit[1] = P(150.5, 150.5);
    b.BaseUnit[2] = P(400.5, 350.5);

    p.DistanceCount = 3;
    // Entries are numbered from 1, so three distances need four slots and slot 0 stays unused.
    p.DistanceList.resize(4);
    // Prev and Next hold entry numbers, with 0 for no neighbour: 1 leads to 2, 2 to 3, and 3 ends
    // the chain. Neighbours share an end point, such as (30, 40) for the first two.
    p.DistanceList[1] = TDistance{0, P(10, 20), P(30, 40), 0, 2, 0, P(0, 0), P(0, 0), P(0, 0)};
    p.DistanceList[2] = TDistance{2, P(30, 40), P(55.5, 66.25), 1, 3, 1, P(7.5, 8.5), P(31, 41), P(56, 67)};
    // A tiny negative and a very large coordinate: -1e-3 has no exact binary form, so a detour
    // through float would change it.
    p.DistanceList[3] = TDistance{5, P(55.5, 66.25), P(-1e-3, 1e6), 2, 0, 0, P(0, 0), P(0, 0), P(0, 0)};

    TSpace named;
    named.Group = 3;
    named.Add = 1;
    // Four corners count as five points, because the polygon repeats its first point at the end.
    // The triangle below has a Count of 4 for the same reason.
    named.Count = 5;
    named.Points = {P(200, 200), P(300, 205), P(298, 300), P(202, 296), P(200, 200)};
    named.CorrectionOn = 1;
    named.SidePoint = P(-12.5, 640.75);
    named.CorrectedPoints = {P(201, 201), P(301, 206), P(299, 301), P(203, 297), P(201, 201)};
    named.SlantV = 12.5;
    named.SlantH = -30.25;
    named.Name = "外壁１階南面";

    TSpace hole;
    hole.Group = 0;
    hole.Add = 0;
    hole.Count = 4;
    hole.Points = {P(220, 220), P(240, 220), P(230, 240), P(220, 220)};
    // Without a correction the list still has one entry per point, all zero, so both lists keep
    // the same length.
    hole.CorrectedPoints.assign(4, TDPoint{});

    p.SpaceCount = 2;
    // Leaves just the unused slot 0, so that the two areas pushed next get the numbers 1 and 2.
    p.SpaceList.resize(1);
    p.SpaceList.push_back(named);
    p.SpaceList.push_back(hole);
    p.ReferenceW = 3600.5;
    p.ReferenceH = 2400;
    return p;
}

inline TEffectSettings SampleEffects() {
    TEffectSettings e;
    e.Rotate = 1;
    e.Noise = 3;
    e.Sharp = 50;
    // A negative value shows whether the sign survives storing.
    e.Chroma = -20;
    e.RGBLevel = 10;
    e.RevRed = 1;
    e.RevGreen = 0;
    e.RevBlue = 1;
    return e;
}

// Compares the numbered points from 1 on; slot 0 of each array is left out, so a difference there
// does not fail a test.
inline void ExpectSameStoredBase(const TBaseData& a, const TBaseData& b) {
    EXPECT_EQ(a.BaseState, b.BaseState);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.BasePoint[i], b.BasePoint[i]) << "BasePoint " << i;
    EXPECT_EQ(a.BaseLineWSet, b.BaseLineWSet);
    EXPECT_EQ(a.BaseLineHSet, b.BaseLineHSet);
    EXPECT_EQ(a.BaseUnitSet, b.BaseUnitSet);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(a.BaseLineW[i], b.BaseLineW[i]) << "BaseLineW " << i;
        EXPECT_EQ(a.BaseLineH[i], b.BaseLineH[i]) << "BaseLineH " << i;
        EXPECT_EQ(a.BaseUnit[i], b.BaseUnit[i]) << "BaseUnit " << i;
    }
}

inline void ExpectSameLists(const TPlane& a, const TPlane& b) {
    ASSERT_EQ(a.DistanceCount, b.DistanceCount);
    // The loop reads entries 1 to DistanceCount of `b`, so its list must be one longer than the
    // count. An ASSERT leaves only this helper, not the calling test. The size of the lists in `a`
    // is not checked: pass the known good plane first.
    ASSERT_GE(b.DistanceList.size(), static_cast<size_t>(b.DistanceCount) + 1);
    for (int i = 1; i <= a.DistanceCount; ++i) {
        SCOPED_TRACE("distance " + std::to_string(i));
        const TDistance& x = a.DistanceList[i];
        const TDistance& y = b.DistanceList[i];
        EXPECT_EQ(x.Group, y.Group);
        EXPECT_EQ(x.P1, y.P1);
        EXPECT_EQ(x.P2, y.P2);
        EXPECT_EQ(x.Prev, y.Prev);
        EXPECT_EQ(x.Next, y.Next);
        EXPECT_EQ(x.CorrectionOn, y.CorrectionOn);
        EXPECT_EQ(x.SidePoint, y.SidePoint);
        EXPECT_EQ(x.CorrectedP1, y.CorrectedP1);
        EXPECT_EQ(x.CorrectedP2, y.CorrectedP2);
    }
    ASSERT_EQ(a.SpaceCount, b.SpaceCount);
    ASSERT_GE(b.SpaceList.size(), static_cast<size_t>(b.SpaceCount) + 1);
    for (int i = 1; i <= a.SpaceCount; ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        const TSpace& x = a.SpaceList[i];
        const TSpace& y = b.SpaceList[i];
        EXPECT_EQ(x.Group, y.Group);
        EXPECT_EQ(x.Add, y.Add);
        EXPECT_EQ(x.Count, y.Count);
        EXPECT_EQ(x.Points, y.Points);
        EXPECT_EQ(x.CorrectionOn, y.CorrectionOn);
        EXPECT_EQ(x.SidePoint, y.SidePoint);
        EXPECT_EQ(x.CorrectedPoints, y.CorrectedPoints);
        EXPECT_EQ(x.SlantV, y.SlantV);
        EXPECT_EQ(x.SlantH, y.SlantH);
        EXPECT_EQ(x.Name, y.Name);
    }
}

// Little-endian bytes built by hand, independent of the program's writer.
class HandBytes {
public:
    // Each call appends and returns the object, so a record reads as one chain in file order.
    HandBytes& u8(uint8_t v) {
        s_.push_back(static_cast<char>(v));
        return *this;
    }
    HandBytes& i32(int32_t v) { return raw(&v, 4); }
    HandBytes& f64(double v) { return raw(&v, 8); }
    // A point takes 16 bytes, x before y.
    HandBytes& pt(TDPoint p) { return f64(p.x).f64(p.y); }
    HandBytes& zeros(size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    HandBytes& bytes(const std::string& b) {
        s_ += b;
        return *this;
    }
    const std::string& str() const { return s_; }

private:
    HandBytes& raw(const void* p, size_t n) {
        // The bytes are copied as they lie in memory, which is little-endian only on such a host;
        // elsewhere the build stops.
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "hand-built fixtures assume a little-endian host");
        s_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string s_;
};

// memcpy allows an offset of any alignment. The caller must make sure that four bytes follow it,
// since nothing here checks the length.
inline int32_t I32At(const std::string& b, size_t offset) {
    int32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

inline double F64At(const std::string& b, size_t offset) {
    double v;
    std::memcpy(&v, b.data() + offset, 8);
    return v;
}

// A copy of `b` with the little-endian int32 at `offset` replaced.
inline std::string WithI32(std::string b, size_t offset, int32_t v) {
    // Shifting the unsigned form writes the lowest byte first on any host: 258 becomes 02 01 00
    // 00, and -2 becomes FE FF FF FF. at() throws when the offset runs past the end, so a wrong
    // offset cannot pass unnoticed.
    const auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) b.at(offset + i) = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}

inline std::string WithU8(std::string b, size_t offset, uint8_t v) {
    b.at(offset) = static_cast<char>(v);
    return b;
}

// Runs `fn` with the rights of an ordinary user, so that folder permissions apply
// even when the tests run as root. False when that is not possible here.
inline bool RunUnprivileged(const std::function<void()>& fn) {
    if (::geteuid() != 0) {
        fn();
        return true;
    }
    constexpr uid_t kNobody = 65534;
    // The group has to change first: once the effective user is no longer root, the process may
    // not switch to a foreign group.
    if (::setegid(kNobody) != 0) return false;
    if (::seteuid(kNobody) != 0) {
        (void)::setegid(0);
        return false;
    }
    fn();
    // Taken back in reverse order, so that root rights are there again when the group changes.
    // Only the effective ids were changed, which is why the return is possible. `fn` has to return
    // normally to get here.
    const bool back = ::seteuid(0) == 0 && ::setegid(0) == 0;
    if (!back) std::abort();  // the rest of the tests need their rights back
    return true;
}

}  // namespace vmd::testing_files
