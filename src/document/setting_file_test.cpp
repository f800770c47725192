/*
 * Checks the stored form from two sides: byte offsets worked out by hand against what the encoder
 * writes, and decoded content against the plane that went in. Most tests encode SamplePlane, three
 * distances and two areas of five and four points, then patch or cut the bytes at a known offset
 * before decoding. Because the offsets are literal numbers, a change to the layout or to the
 * sample's list sizes shifts them and fails many tests at once. Version 2 files and the seed files
 * do not come from the encoder, so an error made alike in writing and reading still shows.
 */
#include "document/setting_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/cp932.h"
#include "document/file_test_support.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

using testing_files::F64At;
using testing_files::HandBytes;
using testing_files::I32At;
using testing_files::P;
using testing_files::SampleEffects;
using testing_files::SamplePlane;
using testing_files::WithI32;
using testing_files::WithU8;

// Stores the plane's own W and H and passes no lens choice, so the result has no lens tail and
// ends with the three reverse flags.
std::string Encode(const TPlane& p, const TEffectSettings& e = {}) { return EncodeSettingFile(p, p.ReferenceW, p.ReferenceH, e); }

// The size adds up as version 4, base block 180, two counts 8, W and H 16, five effect values 20
// and three flags 3, which makes 231.
TEST(EncodeSettingFile, EmptyPlaneIs231BytesWithEveryFieldAtItsOffset) {
    TPlane p;
    p.ReferenceW = 1000;
    p.ReferenceH = 1000;
    TEffectSettings e;
    // These values lie on the limits that the decoder accepts, and no two are alike, so swapped
    // fields would show.
    e.Rotate = 2;
    e.Noise = 255;
    e.Sharp = 100;
    e.Chroma = -100;
    e.RGBLevel = -255;
    e.RevGreen = 1;
    const std::string b = Encode(p, e);
    ASSERT_EQ(b.size(), 231u);
    EXPECT_EQ(I32At(b, 0), 3);
    EXPECT_EQ(I32At(b, 184), 0);  // DistanceCount
    EXPECT_EQ(I32At(b, 188), 0);  // SpaceCount
    EXPECT_EQ(F64At(b, 192), 1000.0);
    EXPECT_EQ(F64At(b, 200), 1000.0);
    const int32_t effects[] = {2, 255, 100, -100, -255};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(I32At(b, 208 + 4 * i), effects[i]) << i;
    // Only the green flag is set, which tells the order of the three flags apart.
    EXPECT_EQ(b[228], 0);
    EXPECT_EQ(b[229], 1);
    EXPECT_EQ(b[230], 0);
}

// The blocks follow each other without gaps, each starting with its flag: 4 + 1 + 80 = 85, 85 + 1
// + 32 = 118, 118 + 33 = 151, and 151 + 33 = 184 for the distance count.
TEST(EncodeSettingFile, CalibrationFieldsSitAtTheirOffsets) {
    const TPlane p = SamplePlane();
    const std::string b = Encode(p);
    const TBaseData& base = p.Base;
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[85], 1);
    EXPECT_EQ(b[118], 1);
    EXPECT_EQ(b[151], 1);
    struct Row {
        size_t offset;
        TDPoint expected;
    };
    const Row rows[] = {
        {5, base.BasePoint[1]},    {21, base.BasePoint[2]},  {37, base.BasePoint[3]}, {53, base.BasePoint[4]},
        {69, base.BasePoint[5]},   {86, base.BaseLineW[1]},  {102, base.BaseLineW[2]}, {119, base.BaseLineH[1]},
        {135, base.BaseLineH[2]},  {152, base.BaseUnit[1]},  {168, base.BaseUnit[2]},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        // A point is two doubles, x first, so y lies 8 bytes further on.
        EXPECT_EQ(F64At(b, r.offset), r.expected.x);
        EXPECT_EQ(F64At(b, r.offset + 8), r.expected.y);
    }
    EXPECT_EQ(I32At(b, 184), 3);
}

TEST(EncodeSettingFile, DistanceRecordIs96BytesInTheStoredOrder) {
    const TPlane p = SamplePlane();
    const std::string b = Encode(p);
    // The first record starts at 188, right after the distance count. The second is the one
    // examined because it has a neighbour on both sides, so Prev and Next both hold a value other
    // than 0.
    const size_t d2 = 188 + 96;  // second distance
    const TDistance& d = p.DistanceList[2];
    EXPECT_EQ(I32At(b, d2 + 0), d.Group);
    EXPECT_EQ(F64At(b, d2 + 4), d.P1.x);
    EXPECT_EQ(F64At(b, d2 + 12), d.P1.y);
    EXPECT_EQ(F64At(b, d2 + 20), d.P2.x);
    EXPECT_EQ(F64At(b, d2 + 28), d.P2.y);
    EXPECT_EQ(I32At(b, d2 + 36), 1);  // Prev
    EXPECT_EQ(I32At(b, d2 + 40), 3);  // Next
    EXPECT_EQ(b[d2 + 44], 1);         // CorrectionOn
    // The filler takes bytes 45 to 47, and SidePoint starts at 48.
    EXPECT_EQ(b.substr(d2 + 45, 3), std::string(3, '\0'));
    EXPECT_EQ(F64At(b, d2 + 48), d.SidePoint.x);
    EXPECT_EQ(F64At(b, d2 + 64), d.CorrectedP1.x);
    EXPECT_EQ(F64At(b, d2 + 80), d.CorrectedP2.x);
    EXPECT_EQ(F64At(b, d2 + 88), d.CorrectedP2.y);
}

TEST(EncodeSettingFile, AreaRecordIs63Plus32PerPointWithPointsInterleavedAndNameInShiftJis) {
    const TPlane p = SamplePlane();
    const std::string b = Encode(p);
    // The 231 bytes of an empty plane already include both counts, so only the records are added:
    // 231 + 288 + 223 + 191 = 933.
    const size_t expectedSize = 231 + 3 * 96 + (63 + 32 * 5) + (63 + 32 * 4);
    ASSERT_EQ(b.size(), expectedSize);
    // The area count moves from 188 to 476, pushed back by three distance records.
    const size_t a = 188 + 3 * 96;
    EXPECT_EQ(I32At(b, a), 2);  // SpaceCount
    const size_t r = a + 4;     // first area record
    const TSpace& s = p.SpaceList[1];
    EXPECT_EQ(I32At(b, r), 3);       // Group
    EXPECT_EQ(b[r + 4], 1);          // Add
    EXPECT_EQ(I32At(b, r + 5), 5);   // Count
    EXPECT_EQ(b[r + 9], 1);          // CorrectionOn
    EXPECT_EQ(F64At(b, r + 10), s.SidePoint.x);
    EXPECT_EQ(F64At(b, r + 18), s.SidePoint.y);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(F64At(b, r + 26 + 32 * j), s.Points[j].x) << j;
        // Each point is followed at once by its corrected twin: 32 bytes from one pair to the
        // next, 16 between the two of a pair.
        EXPECT_EQ(F64At(b, r + 26 + 32 * j + 16), s.CorrectedPoints[j].x) << j;
    }
    // The tail follows the last pair, here 186 bytes into the record. Its length byte and 20-byte
    // field put SlantV at 21 and SlantH at 29.
    const size_t name = r + 26 + 32 * 5;
    const std::string sjis = Utf8ToCp932("外壁１階南面");
    // Six characters of two bytes each. In UTF-8 the same name takes 18, so the stored length
    // shows that the converted bytes are counted.
    ASSERT_EQ(sjis.size(), 12u);
    EXPECT_EQ(static_cast<uint8_t>(b[name]), 12);
    EXPECT_EQ(b.substr(name + 1, 12), sjis);
    EXPECT_EQ(F64At(b, name + 21), 12.5);
    EXPECT_EQ(F64At(b, name + 29), -30.25);
}

TEST(DecodeSettingFile, RoundTripGivesBackEveryStoredField) {
    const TPlane p = SamplePlane();
    // W and H are given as arguments here; what comes back in ReferenceW and ReferenceH must be
    // these, whatever the plane itself holds.
    const std::optional<SettingFileContent> c =
        DecodeSettingFile(EncodeSettingFile(p, 3600.5, 2400, SampleEffects()), "1.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Version, 3);
    testing_files::ExpectSameStoredBase(p.Base, c->Plane.Base);
    testing_files::ExpectSameLists(p, c->Plane);
    EXPECT_EQ(c->Plane.ReferenceW, 3600.5);
    EXPECT_EQ(c->Plane.ReferenceH, 2400);
    EXPECT_EQ(c->EffectSettings, SampleEffects());
}

// A version-2 file: the same layout, but areas end after their points.
std::string Version2File(const TPlane& p) {
    // Built field by field, since the encoder can only write version 3. The order repeats the
    // layout by hand and has to be kept in step with the reader, not with the encoder.
    HandBytes h;
    h.i32(2).u8(p.Base.BaseState);
    for (int i = 1; i <= 5; ++i) h.pt(p.Base.BasePoint[i]);
    h.u8(p.Base.BaseLineWSet).pt(p.Base.BaseLineW[1]).pt(p.Base.BaseLineW[2]);
    h.u8(p.Base.BaseLineHSet).pt(p.Base.BaseLineH[1]).pt(p.Base.BaseLineH[2]);
    h.u8(p.Base.BaseUnitSet).pt(p.Base.BaseUnit[1]).pt(p.Base.BaseUnit[2]);
    h.i32(p.DistanceCount);
    for (int i = 1; i <= p.DistanceCount; ++i) {
        const TDistance& d = p.DistanceList[i];
        h.i32(d.Group).pt(d.P1).pt(d.P2).i32(d.Prev).i32(d.Next).u8(d.CorrectionOn).zeros(3);
        h.pt(d.SidePoint).pt(d.CorrectedP1).pt(d.CorrectedP2);
    }
    h.i32(p.SpaceCount);
    for (int i = 1; i <= p.SpaceCount; ++i) {
        const TSpace& s = p.SpaceList[i];
        h.i32(s.Group).u8(s.Add).i32(s.Count).u8(s.CorrectionOn).pt(s.SidePoint);
        for (int j = 0; j < s.Count; ++j) h.pt(s.Points[j]).pt(s.CorrectedPoints[j]);
    }
    h.f64(p.ReferenceW).f64(p.ReferenceH);
    // The effect values and flags that the version 2 test expects back; all lie inside their
    // ranges, so the decoder leaves them as they are.
    h.i32(1).i32(2).i32(3).i32(4).i32(5).u8(1).u8(1).u8(0);
    return h.str();
}

TEST(DecodeSettingFile, Version2LoadsWithEmptyNamesAndZeroSlantsAndIsWrittenBackAsVersion3) {
    const TPlane p = SamplePlane();
    const std::string v2 = Version2File(p);
    // An area is 37 bytes shorter than in version 3, having neither the name field (21) nor the
    // slants (16).
    ASSERT_EQ(v2.size(), 231 + 3 * 96 + (26 + 32 * 5) + (26 + 32 * 4));
    const std::optional<SettingFileContent> c = DecodeSettingFile(v2, "2.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Version, 2);
    // Everything but the names and slants must survive, so the expectation is the sample with just
    // those emptied.
    TPlane expected = p;
    for (int i = 1; i <= 2; ++i) {
        expected.SpaceList[i].Name.clear();
        expected.SpaceList[i].SlantV = 0;
        expected.SpaceList[i].SlantH = 0;
    }
    testing_files::ExpectSameStoredBase(p.Base, c->Plane.Base);
    testing_files::ExpectSameLists(expected, c->Plane);
    EXPECT_EQ(c->EffectSettings, (TEffectSettings{1, 2, 3, 4, 5, 1, 1, 0}));

    const std::string again = EncodeSettingFile(c->Plane, c->Plane.ReferenceW, c->Plane.ReferenceH, c->EffectSettings);
    EXPECT_EQ(I32At(again, 0), 3);
    // Writing back adds the 37-byte tail to both areas, so the file grows by 74 bytes even though
    // the names are empty.
    EXPECT_EQ(again.size(), 231 + 3 * 96 + (63 + 32 * 5) + (63 + 32 * 4));
}

// Each name is checked twice: the length byte in the file, and the text that comes back after
// decoding. Full-width characters take two bytes and half-width kana one, so the limit of 20 falls
// at ten or at twenty characters.
TEST(EncodeSettingFile, NamesLongerThan20BytesAreCutAtACharacterBoundary) {
    struct Row {
        const char* name;
        const char* stored;  // UTF-8 of what comes back
        int storedBytes;
    };
    const Row rows[] = {
        // 1 + 12 * 2 = 25 bytes; the tenth kana would occupy bytes 20 and 21.
        {"Aあいうえおかきくけこさし", "Aあいうえおかきくけ", 19},
        {"外壁１階南面外壁１階南面ABC", "外壁１階南面外壁１階", 20},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST", 20},
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ", 20},
        {"外壁１階南面", "外壁１階南面", 12},
        {"", "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlane p;
        TSpace s;
        s.Count = 4;
        s.Points.assign(4, TDPoint{});
        s.CorrectedPoints.assign(4, TDPoint{});
        s.Name = r.name;
        p.SpaceCount = 1;
        // A new plane's area list already has its unused element 0, so this area becomes number 1.
        p.SpaceList.push_back(s);
        const std::string b = Encode(p);
        // Without distances the first area starts at 192. Its head of 26 bytes and four pairs of
        // 32 come before the length byte, at 346.
        const size_t lengthByte = 192 + 26 + 32 * 4;
        // char may be signed; the cast keeps the length byte from being read as negative.
        EXPECT_EQ(static_cast<uint8_t>(b[lengthByte]), r.storedBytes);
        const std::optional<SettingFileContent> c = DecodeSettingFile(b, "1.tmp");
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->Plane.SpaceList[1].Name, r.stored);
    }
}

// The encoder never leaves half a character, so the name is patched into a file whose name was
// empty. Three bytes replace three zeros, which keeps every later offset in place.
TEST(DecodeSettingFile, ANameEndingInHalfACharacterLosesTheHalf) {
    // An older writer cut "外壁" after its third byte.
    const std::string sjis = Utf8ToCp932("外壁");
    TPlane p;
    TSpace s;
    s.Count = 4;
    s.Points.assign(4, TDPoint{});
    s.CorrectedPoints.assign(4, TDPoint{});
    p.SpaceCount = 1;
    p.SpaceList.push_back(s);
    std::string b = Encode(p);
    const size_t lengthByte = 192 + 26 + 32 * 4;
    b[lengthByte] = 3;
    // The third byte is the first half of 壁. The decoder has to drop it and not turn it into a
    // stray character.
    b.replace(lengthByte + 1, 3, sjis.substr(0, 3));
    const std::optional<SettingFileContent> c = DecodeSettingFile(b, "1.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Plane.SpaceList[1].Name, "外");
}

// Offsets in the file of Encode(SamplePlane()).
constexpr size_t kDistanceCountAt = 184;
// 188 + 288 = 476.
constexpr size_t kSpaceCountAt = 188 + 3 * 96;
// Past the area count (4), then Group and Add (5), which gives 485.
constexpr size_t kFirstAreaCountAt = kSpaceCountAt + 4 + 5;
// Past the area count, the 26-byte head and the five pairs of the first area: 476 + 4 + 26 + 160 =
// 666.
constexpr size_t kFirstNameLengthAt = kSpaceCountAt + 4 + 26 + 32 * 5;

// Each row spoils one thing in a good file, and its detail text tells which check has to notice
// it. The messages are shown to the user, so file label and cause are both looked for.
TEST(DecodeSettingFile, DamagedFilesAreClearErrorsNamingTheFile) {
    const std::string good = Encode(SamplePlane());
    struct Row {
        const char* what;
        std::string bytes;
        const char* detail;
    };
    const Row rows[] = {
        {"empty file", "", "途中で終わって"},
        {"three bytes", good.substr(0, 3), "途中で終わって"},
        {"2,000,000,000 distances in 300 bytes", WithI32(good, kDistanceCountAt, 2000000000).substr(0, 300),
         "距離の数 2000000000"},
        {"negative distance count", WithI32(good, kDistanceCountAt, -1), "距離の数 -1"},
        {"most negative distance count", WithI32(good, kDistanceCountAt, INT32_MIN), "距離の数 -2147483648"},
        {"absurd area count", WithI32(good, kSpaceCountAt, 2000000000), "面積の数 2000000000"},
        {"negative area count", WithI32(good, kSpaceCountAt, -5), "面積の数 -5"},
        {"area without points", WithI32(good, kFirstAreaCountAt, 0), "面積 1 の点の数 0"},
        {"area with one point", WithI32(good, kFirstAreaCountAt, 1), "面積 1 の点の数 1"},
        {"negative point count", WithI32(good, kFirstAreaCountAt, -3), "面積 1 の点の数 -3"},
        {"absurd point count", WithI32(good, kFirstAreaCountAt, 1000000000), "面積 1 の点の数 1000000000"},
        {"name length 21", WithU8(good, kFirstNameLengthAt, 21), "名称の長さ 21"},
        {"name length 255", WithU8(good, kFirstNameLengthAt, 255), "名称の長さ 255"},
        {"last byte missing", good.substr(0, good.size() - 1), "途中で終わって"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        try {
            DecodeSettingFile(r.bytes, "/tmp/x/1.tmp");
            // Reached only if decoding succeeded. It records the failure and lets the loop go on
            // to the remaining rows.
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("/tmp/x/1.tmp"), std::string::npos) << text;
            EXPECT_NE(text.find("壊れています"), std::string::npos) << text;
            EXPECT_NE(text.find(r.detail), std::string::npos) << text;
        }
    }
}

// Holds because the file has no lens tail, so every byte up to the last flag is needed. With a
// tail, a cut exactly in front of it would leave a complete file.
TEST(DecodeSettingFile, EveryTruncationOfAGoodFileIsAnError) {
    const std::string good = Encode(SamplePlane(), SampleEffects());
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(DecodeSettingFile(std::string_view(good).substr(0, n), "1.tmp"), FileError) << n << " bytes";
}

TEST(DecodeSettingFile, OtherVersionsAreIgnored) {
    const std::string good = Encode(SamplePlane());
    // 0x03000000 is 3 with its four bytes reversed; it must not pass for version 3.
    for (int32_t version : {7, 4, 1, 0, -1, 0x03000000}) {
        SCOPED_TRACE(version);
        EXPECT_FALSE(DecodeSettingFile(WithI32(good, 0, version), "1.tmp").has_value());
        // Cut down to the bare version number, the file must still be ignored and not reported as
        // too short, so the version has to be judged before the next read.
        EXPECT_FALSE(DecodeSettingFile(WithI32(good, 0, version).substr(0, 4), "1.tmp").has_value());
    }
}

// Distance 2 of 3 may only point back to 1 and on to 3, and distance 3 has nothing after it.
// Whatever else is stored must come back as 0, while the links that are right stay.
TEST(DecodeSettingFile, ChainLinksThatDoNotRunForwardInsideTheListAreCleared) {
    struct Row {
        int32_t prev2, next2;  // links of distance 2 of 3 as stored
        int32_t next3;         // Next of the last distance as stored
        int32_t wantPrev2, wantNext2, wantNext3;
    };
    const Row rows[] = {
        {1, 3, 0, 1, 3, 0},     // a proper chain stays
        {0, 0, 0, 0, 0, 0},
        {5, 9, 0, 0, 0, 0},     // outside the list
        {-1, -7, 0, 0, 0, 0},   // negative
        {2, 2, 0, 0, 0, 0},     // pointing at itself
        {3, 1, 0, 0, 0, 0},     // backwards: a walk would go round for ever
        {1, 3, 4, 1, 3, 0},     // a pending link saved during continuous input
        {INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.prev2) + "/" + std::to_string(r.next2) + "/" + std::to_string(r.next3));
        TPlane p = SamplePlane();
        p.DistanceList[2].Prev = r.prev2;
        p.DistanceList[2].Next = r.next2;
        p.DistanceList[3].Next = r.next3;
        const std::optional<SettingFileContent> c = DecodeSettingFile(Encode(p), "1.tmp");
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->Plane.DistanceList[2].Prev, r.wantPrev2);
        EXPECT_EQ(c->Plane.DistanceList[2].Next, r.wantNext2);
        EXPECT_EQ(c->Plane.DistanceList[3].Next, r.wantNext3);
        // Links are judged one at a time: distance 3 keeps its Prev of 2 even in the rows where
        // the Next of distance 2 is cleared.
        EXPECT_EQ(c->Plane.DistanceList[3].Prev, 2);
    }
}

// Unlike the damaged counts, these values do not stop the loading. The encoder writes them
// unchecked, so the repair seen here is the decoder's work.
TEST(DecodeSettingFile, ValuesOnlyADamagedFileCanHoldAreMadeHarmless) {
    TPlane p = SamplePlane();
    p.DistanceList[1].Group = 9;
    p.SpaceList[1].Group = -2;
    p.SpaceList[1].SlantV = 95;
    p.SpaceList[1].SlantH = std::numeric_limits<double>::quiet_NaN();
    p.SpaceList[2].SlantV = -120;
    TEffectSettings e;
    e.Rotate = 7;
    e.Noise = 100000;
    e.Sharp = -4;
    e.Chroma = 5000;
    e.RGBLevel = -9999;
    e.RevRed = 2;
    const std::optional<SettingFileContent> c = DecodeSettingFile(EncodeSettingFile(p, 1, 1, e), "1.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Plane.DistanceList[1].Group, 0);
    // Group 5 is the highest that is kept; the 9 above falls to 0 and is not clamped to 5.
    EXPECT_EQ(c->Plane.DistanceList[3].Group, 5);
    EXPECT_EQ(c->Plane.SpaceList[1].Group, 0);
    EXPECT_EQ(c->Plane.SpaceList[1].SlantV, 89);
    // A slant that is not a number becomes 0, whereas 95 and -120 go to the nearest limit.
    EXPECT_EQ(c->Plane.SpaceList[1].SlantH, 0);
    EXPECT_EQ(c->Plane.SpaceList[2].SlantV, -89);
    // In order: Rotate 7 to 0, Noise 100000 to 255, Sharp -4 to 0, Chroma 5000 to 1000, RGBLevel
    // -9999 to -255, RevRed 2 to 1.
    EXPECT_EQ(c->EffectSettings, (TEffectSettings{0, 255, 0, 1000, -255, 1, 0, 0}));
}

// Version 4, flag 1 and one point 16 make the 21 bytes, with x at offset 5 and y at 13.
TEST(CrossLineFile, Is21BytesAndRoundTrips) {
    TCrossData cross;
    cross.CrossLineSet = 1;
    cross.CrossLinePoint = P(321.5, -7.25);
    const std::string b = EncodeCrossLineFile(cross);
    ASSERT_EQ(b.size(), 21u);
    EXPECT_EQ(I32At(b, 0), 3);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(F64At(b, 5), 321.5);
    EXPECT_EQ(F64At(b, 13), -7.25);
    const std::optional<CrossLineContent> c = DecodeCrossLineFile(b, "0.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->CrossLineSet, 1);
    EXPECT_EQ(c->CrossLinePoint, P(321.5, -7.25));
}

TEST(CrossLineFile, OtherVersionsAreIgnoredAndShortFilesAreErrors) {
    const std::string b = EncodeCrossLineFile(TCrossData{});
    // Version 2 is accepted for a setting file but not for the cross line.
    EXPECT_FALSE(DecodeCrossLineFile(WithI32(b, 0, 2), "0.tmp").has_value());
    // The lengths end inside the version (0 and 3), before the flag (4), before the point (5) and
    // one byte short of the end (20).
    for (size_t n : {0, 3, 4, 5, 20}) EXPECT_THROW(DecodeCrossLineFile(b.substr(0, n), "0.tmp"), FileError) << n;
}

TEST(NeighbourRectangle, ComesFromTheHeadOfAVersion3File) {
    const TPlane p = SamplePlane();
    const std::optional<NeighbourRectangle> n = DecodeNeighbourRectangle(Encode(p));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->OtherBaseState, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(n->OtherBasePoint[i], p.Base.BasePoint[i]) << i;
}

// A short file gives nullopt here and no exception, unlike the other two decoders. 85 bytes are
// enough, since only the version, the state and five points are read; one byte less is refused.
TEST(NeighbourRectangle, IsIgnoredForOtherVersionsAndForFilesTooShortToHoldIt) {
    const std::string b = Encode(SamplePlane());
    EXPECT_FALSE(DecodeNeighbourRectangle(WithI32(b, 0, 2)).has_value());
    EXPECT_FALSE(DecodeNeighbourRectangle(b.substr(0, 84)).has_value());
    EXPECT_FALSE(DecodeNeighbourRectangle("").has_value());
    EXPECT_TRUE(DecodeNeighbourRectangle(b.substr(0, 85)).has_value());
}

// The fuzz seeds were written by a script of their own from the layout; the reader
// must agree with it.
TEST(DecodeSettingFile, ReadsTheSeedFilesWrittenFromTheLayoutBySeparateTools) {
    const std::string dir = std::string(VMD_TEST_DATA_DIR) + "/workfile_seeds/";
    const std::optional<std::string> empty = testing_files::ReadBytes(dir + "empty_v3.tmp");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 231u);
    ASSERT_TRUE(DecodeSettingFile(*empty, "empty_v3.tmp").has_value());

    for (const char* name : {"sample_v3.tmp", "sample_v2.tmp"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> b = testing_files::ReadBytes(dir + name);
        ASSERT_TRUE(b.has_value());
        const std::optional<SettingFileContent> c = DecodeSettingFile(*b, name);
        ASSERT_TRUE(c.has_value());
        // Both samples describe the same plane, so one set of expectations serves for both; names
        // and slants are the only fields that depend on the version.
        const bool v3 = c->Version == 3;
        EXPECT_EQ(c->Plane.DistanceCount, 3);
        EXPECT_EQ(c->Plane.DistanceList[2].Prev, 1);
        EXPECT_EQ(c->Plane.DistanceList[2].Next, 3);
        EXPECT_EQ(c->Plane.DistanceList[3].P2, P(70, 80));
        ASSERT_EQ(c->Plane.SpaceCount, 2);
        EXPECT_EQ(c->Plane.SpaceList[1].Count, 5);
        EXPECT_EQ(c->Plane.SpaceList[1].CorrectedPoints[2], P(299, 301));
        EXPECT_EQ(c->Plane.SpaceList[1].Name, v3 ? "外壁１階南面" : "");
        EXPECT_EQ(c->Plane.SpaceList[1].SlantH, v3 ? -30.25 : 0);
        EXPECT_EQ(c->Plane.SpaceList[2].Points[2], P(230, 240));
        EXPECT_EQ(c->Plane.ReferenceW, 3600.5);
        EXPECT_EQ(c->EffectSettings, SampleEffects());
    }
    const std::optional<std::string> cross = testing_files::ReadBytes(dir + "crossline.tmp");
    ASSERT_TRUE(cross.has_value());
    const std::optional<CrossLineContent> c = DecodeCrossLineFile(*cross, "crossline.tmp");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->CrossLinePoint, P(250.5, 90.25));
}

}  // namespace
}  // namespace vmd
