/*
 * Turns a plane, its image-processing values and its lens choice into one byte string and back,
 * and does the same for the cross line. The layout carries no field names or offsets, so a Write
 * function and its Read partner must take the same fields in the same order and width, or
 * everything after the first difference is misread. Encoding writes version 3; decoding also
 * accepts version 2, whose areas lack the name and slants. The decoder checks a list's count
 * against the remaining bytes before it sizes the list, and repairs some out-of-range values while
 * refusing others.
 */
#include "document/setting_file.h"

#include <algorithm>
#include <cmath>

#include "document/binary_file_codec.h"
#include "document/cp932.h"
#include "geometry/checked.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

// Group, Add, Count, CorrectionOn, SidePoint: the fixed head of an area record.
constexpr size_t kAreaHeadSize = 26;
// Name (length byte + 20 bytes), SlantV, SlantH: the tail that version 3 adds.
constexpr size_t kAreaTailSize = 1 + kStoredNameBytes + 16;
// An outline point and its corrected twin: two points of two 8-byte doubles, 2 * 16 = 32.
constexpr size_t kPointPairSize = 32;
constexpr int32_t kMinOutlinePoints = 2;
// Marks the lens tail; the byte after it is the tail's own version.
constexpr std::string_view kLensTailMark = "VMDLENS";
constexpr uint8_t kLensTailVersion = 1;
// The largest length that the single length byte can express.
constexpr size_t kMaxCameraNameBytes = 255;

// Also handed to ByteReader as its failure handler, so errors found while reading carry the file
// label too. It must not return, because the readers carry on as if the value were good.
[[noreturn]] void ThrowDamaged(const std::string& fileLabel, const std::string& detail) {
    throw FileError("作業ファイル「" + fileLabel + "」が壊れています (" + detail + ")");
}

// Takes 180 bytes: 1 + 5 * 16 for the rectangle, then three blocks of 1 + 2 * 16. The point arrays
// are used from index 1; index 0 is not stored.
void WriteBase(ByteWriter& w, const TBaseData& b) {
    w.U8(b.BaseState);
    for (int i = 1; i <= 5; ++i) w.Point(b.BasePoint[i]);
    w.U8(b.BaseLineWSet);
    for (int i = 1; i <= 2; ++i) w.Point(b.BaseLineW[i]);
    w.U8(b.BaseLineHSet);
    for (int i = 1; i <= 2; ++i) w.Point(b.BaseLineH[i]);
    w.U8(b.BaseUnitSet);
    for (int i = 1; i <= 2; ++i) w.Point(b.BaseUnit[i]);
}

void ReadBase(ByteReader& r, TBaseData& b) {
    b.BaseState = r.U8();
    for (int i = 1; i <= 5; ++i) b.BasePoint[i] = r.Point();
    b.BaseLineWSet = r.U8();
    for (int i = 1; i <= 2; ++i) b.BaseLineW[i] = r.Point();
    b.BaseLineHSet = r.U8();
    for (int i = 1; i <= 2; ++i) b.BaseLineH[i] = r.Point();
    b.BaseUnitSet = r.U8();
    for (int i = 1; i <= 2; ++i) b.BaseUnit[i] = r.Point();
}

void WriteDistance(ByteWriter& w, const TDistance& d) {
    w.I32(d.Group);
    w.Point(d.P1);
    w.Point(d.P2);
    w.I32(d.Prev);
    w.I32(d.Next);
    w.U8(d.CorrectionOn);
    // Three filler bytes after the flag; ReadDistance skips them without looking. They bring the
    // record to 96 bytes, which kDistanceRecordSize relies on.
    w.Zeros(3);
    w.Point(d.SidePoint);
    w.Point(d.CorrectedP1);
    w.Point(d.CorrectedP2);
}

TDistance ReadDistance(ByteReader& r) {
    TDistance d;
    d.Group = r.I32();
    d.P1 = r.Point();
    d.P2 = r.Point();
    d.Prev = r.I32();
    d.Next = r.I32();
    d.CorrectionOn = r.U8();
    r.Skip(3);
    d.SidePoint = r.Point();
    d.CorrectedP1 = r.Point();
    d.CorrectedP2 = r.Point();
    return d;
}

// The field always takes 21 bytes, so the slants after it sit at a fixed distance. The cut is made
// on the converted bytes, since the limit counts those and not the UTF-8 ones. A 12-byte name is
// stored as the length 12, its bytes and 8 zeros.
void WriteName(ByteWriter& w, const std::string& utf8Name) {
    const std::string stored = CutCp932(Utf8ToCp932(utf8Name), kStoredNameBytes);
    w.U8(static_cast<uint8_t>(stored.size()));
    w.Raw(stored);
    w.Zeros(kStoredNameBytes - stored.size());
}

void WriteSpace(ByteWriter& w, const TSpace& s) {
    // A negative count would skip the loop below and be stored as it is, giving a file that cannot
    // be loaded. A count that is too large is caught by At.
    if (s.Count < 0) ThrowIndexError(s.Count, s.Points.size());
    w.I32(s.Group);
    w.U8(s.Add);
    w.I32(s.Count);
    w.U8(s.CorrectionOn);
    w.Point(s.SidePoint);
    for (int32_t j = 0; j < s.Count; ++j) {
        w.Point(At(s.Points, j));
        w.Point(At(s.CorrectedPoints, j));
    }
    WriteName(w, s.Name);
    w.F64(s.SlantV);
    w.F64(s.SlantH);
}

int32_t GroupOrZero(int32_t group) { return group >= 0 && group <= 5 ? group : 0; }

// The NaN test has to come first: clamp compares, every comparison with NaN is false, and the NaN
// would come through unchanged.
double HeldSlant(double angle) {
    if (std::isnan(angle)) return 0;
    return std::clamp(angle, -89.0, 89.0);
}

TSpace ReadSpace(ByteReader& r, int32_t version, int32_t index) {
    TSpace s;
    s.Group = GroupOrZero(r.I32());
    s.Add = r.U8();
    s.Count = r.I32();
    s.CorrectionOn = r.U8();
    s.SidePoint = r.Point();
    const std::string where = "面積 " + std::to_string(index) + " の点の数 " + std::to_string(s.Count);
    // An outline is closed (its last point repeats the first), so it needs at least
    // two entries; the drawing and editing code index the one before the last.
    if (s.Count < kMinOutlinePoints) r.Fail(where + " が少なすぎます");
    // Checked before the resizes, so a damaged count cannot ask for a huge allocation. For
    // 1000000000 points the file would need 32 GB still to come.
    if (!r.fits(s.Count, kPointPairSize)) r.Fail(where + " がファイルの大きさに合いません");
    s.Points.resize(static_cast<size_t>(s.Count));
    s.CorrectedPoints.resize(static_cast<size_t>(s.Count));
    for (int32_t j = 0; j < s.Count; ++j) {
        s.Points[j] = r.Point();
        s.CorrectedPoints[j] = r.Point();
    }
    if (version >= 3) {
        const uint8_t length = r.U8();
        // The whole 20-byte field is read whatever the length says, which leaves the reader at
        // SlantV.
        const std::string_view stored = r.Raw(kStoredNameBytes);
        if (length > kStoredNameBytes)
            r.Fail("面積 " + std::to_string(index) + " の名称の長さ " + std::to_string(length) + " が正しくありません");
        // A name cut by an older writer may end in half a two-byte character.
        s.Name = Cp932ToUtf8(CutCp932(std::string(stored.substr(0, length)), length));
        s.SlantV = HeldSlant(r.F64());
        s.SlantH = HeldSlant(r.F64());
    }
    return s;
}

// Chains always run forward: Next names a later distance, Prev an earlier one, both
// inside the list. Anything else (a pending link saved during continuous input, or
// a damaged value) would send the chain walk outside the list or round in a circle.
void ClearImpossibleLinks(TDistanceListType& arr, int32_t count) {
    for (int32_t i = 1; i <= count; ++i) {
        TDistance& d = arr[i];
        // With three distances, number 2 may keep only Prev 1 and Next 3. A Next of 4 on number 3
        // exceeds the count and becomes 0, which ends the chain.
        if (d.Prev < 1 || d.Prev >= i) d.Prev = 0;
        if (d.Next <= i || d.Next > count) d.Next = 0;
    }
}

int32_t Held(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

TEffectSettings ReadEffects(ByteReader& r) {
    TEffectSettings e;
    e.Rotate = r.I32();
    // An unknown rotation falls back to 0 and is not clamped: 7 becomes 0, not 2. The figures
    // below go to the nearest limit, so a Noise of 100000 becomes 255.
    if (e.Rotate < 0 || e.Rotate > 2) e.Rotate = 0;
    e.Noise = Held(r.I32(), 0, 255);
    e.Sharp = Held(r.I32(), 0, 100);
    e.Chroma = Held(r.I32(), -100, 1000);
    e.RGBLevel = Held(r.I32(), -255, 255);
    e.RevRed = r.U8() != 0 ? 1 : 0;
    e.RevGreen = r.U8() != 0 ? 1 : 0;
    e.RevBlue = r.U8() != 0 ? 1 : 0;
    return e;
}

void WriteShortText(ByteWriter& w, const std::string& text) {
    const std::string cut = text.substr(0, kMaxCameraNameBytes);
    w.U8(static_cast<uint8_t>(cut.size()));
    w.Raw(cut);
}

// Takes 99 bytes plus the two names: mark 7, version 1, choice 1, size 8, ten doubles 80 and two
// length bytes. The order of the doubles, with k3 after p2, must match the list in ReadLensTail.
void WriteLensTail(ByteWriter& w, const LensUse& lens) {
    const LensProfile& p = lens.Profile;
    w.Raw(kLensTailMark);
    w.U8(kLensTailVersion);
    w.U8(lens.Choice);
    w.I32(p.Width);
    w.I32(p.Height);
    for (double v : {p.fx, p.fy, p.cx, p.cy, p.k1, p.k2, p.p1, p.p2, p.k3, p.ReprojectionError}) w.F64(v);
    WriteShortText(w, p.Make);
    WriteShortText(w, p.Model);
}

std::optional<LensUse> ReadLensTail(ByteReader& r) {
    // A file without a tail has nothing left here, and reading on would report it as damaged. Up
    // to and including the version byte a mismatch means there is no tail of ours; after it, bad
    // content is an error.
    if (r.remaining() < kLensTailMark.size() + 1) return std::nullopt;
    if (r.Raw(kLensTailMark.size()) != kLensTailMark) return std::nullopt;
    if (r.U8() != kLensTailVersion) return std::nullopt;  // a later form: not ours to read
    LensUse lens;
    lens.Choice = r.U8();
    if (lens.Choice != LensUse::Applied && lens.Choice != LensUse::Declined) r.Fail("レンズ補正の選択が正しくありません");
    LensProfile& p = lens.Profile;
    p.Width = r.I32();
    p.Height = r.I32();
    for (double* v : {&p.fx, &p.fy, &p.cx, &p.cy, &p.k1, &p.k2, &p.p1, &p.p2, &p.k3, &p.ReprojectionError})
        *v = r.F64();
    p.Make = std::string(r.Raw(r.U8()));
    p.Model = std::string(r.Raw(r.U8()));
    if (!UsableProfile(p)) r.Fail("レンズ補正の値が正しくありません");
    return lens;
}

}  // namespace

std::string EncodeSettingFile(const TPlane& plane, double w, double h, const TEffectSettings& effects,
                              const LensUse& lens) {
    ByteWriter out;
    out.I32(kSettingFileVersion);
    WriteBase(out, plane.Base);
    // Same reason as in WriteSpace: a negative count would pass the loop unnoticed and end up in
    // the file.
    if (plane.DistanceCount < 0) ThrowIndexError(plane.DistanceCount, plane.DistanceList.size());
    out.I32(plane.DistanceCount);
    for (int32_t i = 1; i <= plane.DistanceCount; ++i) WriteDistance(out, At(plane.DistanceList, i));
    if (plane.SpaceCount < 0) ThrowIndexError(plane.SpaceCount, plane.SpaceList.size());
    out.I32(plane.SpaceCount);
    for (int32_t i = 1; i <= plane.SpaceCount; ++i) WriteSpace(out, At(plane.SpaceList, i));
    out.F64(w);
    out.F64(h);
    out.I32(effects.Rotate);
    out.I32(effects.Noise);
    out.I32(effects.Sharp);
    out.I32(effects.Chroma);
    out.I32(effects.RGBLevel);
    out.U8(effects.RevRed);
    out.U8(effects.RevGreen);
    out.U8(effects.RevBlue);
    if (lens.Choice != LensUse::Undecided) WriteLensTail(out, lens);
    return out.take();
}

std::optional<SettingFileContent> DecodeSettingFile(std::string_view bytes, const std::string& fileLabel) {
    ByteReader r(bytes, fileLabel, &ThrowDamaged);
    SettingFileContent c;
    c.Version = r.I32();
    // Tested before anything else is read, so a file of another version is ignored even if it is
    // only four bytes long.
    if (c.Version != 2 && c.Version != 3) return std::nullopt;
    TPlane& p = c.Plane;
    ReadBase(r, p.Base);

    const int32_t distances = r.I32();
    if (!r.fits(distances, kDistanceRecordSize))
        r.Fail("距離の数 " + std::to_string(distances) + " が正しくありません");
    // Distances are used from index 1, so the list gets a slot 0 that holds nothing from the file.
    p.DistanceList.resize(OneBasedLength(distances));
    for (int32_t i = 1; i <= distances; ++i) {
        p.DistanceList[i] = ReadDistance(r);
        p.DistanceList[i].Group = GroupOrZero(p.DistanceList[i].Group);
    }
    // Runs after all distances are read, because it compares the links with the position in the
    // list and the final count.
    ClearImpossibleLinks(p.DistanceList, distances);
    p.DistanceCount = distances;

    const int32_t spaces = r.I32();
    // The least an area can take: 26 + 2 * 32 = 90 bytes in version 2, and 37 more, 127, in
    // version 3. ReadSpace makes the exact check once it knows the number of points.
    const size_t smallestArea =
        kAreaHeadSize + kMinOutlinePoints * kPointPairSize + (c.Version >= 3 ? kAreaTailSize : 0);
    if (!r.fits(spaces, smallestArea)) r.Fail("面積の数 " + std::to_string(spaces) + " が正しくありません");
    p.SpaceList.reserve(OneBasedLength(spaces));
    // The first push_back has to land at index 1, so this relies on a fresh plane's list already
    // holding its unused element 0.
    for (int32_t i = 1; i <= spaces; ++i) p.SpaceList.push_back(ReadSpace(r, c.Version, i));
    p.SpaceCount = spaces;

    p.ReferenceW = r.F64();
    p.ReferenceH = r.F64();
    c.EffectSettings = ReadEffects(r);
    c.Lens = ReadLensTail(r);
    return c;
}

std::string EncodeCrossLineFile(const TCrossData& cross) {
    ByteWriter out;
    out.I32(kSettingFileVersion);
    out.U8(cross.CrossLineSet);
    out.Point(cross.CrossLinePoint);
    return out.take();
}

std::optional<CrossLineContent> DecodeCrossLineFile(std::string_view bytes, const std::string& fileLabel) {
    ByteReader r(bytes, fileLabel, &ThrowDamaged);
    if (r.I32() != kSettingFileVersion) return std::nullopt;
    CrossLineContent c;
    c.CrossLineSet = r.U8();
    c.CrossLinePoint = r.Point();
    return c;
}

std::optional<NeighbourRectangle> DecodeNeighbourRectangle(std::string_view bytes) {
    // Version, state and five points: 4 + 1 + 80 = 85 bytes. With that length assured, the reads
    // below cannot run short, and the empty label never reaches a message.
    constexpr size_t kHead = 4 + 1 + 5 * 16;
    if (bytes.size() < kHead) return std::nullopt;
    ByteReader r(bytes, std::string(), &ThrowDamaged);
    if (r.I32() != kSettingFileVersion) return std::nullopt;
    NeighbourRectangle n;
    n.OtherBaseState = r.U8();
    for (int i = 1; i <= 5; ++i) n.OtherBasePoint[i] = r.Point();
    return n;
}

}  // namespace vmd
