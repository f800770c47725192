#pragma once
// The stored form of one plane (the setting file n.tmp, versions 2 and 3) and of the
// cross line (0.tmp, 6.tmp). Pure encoding and decoding; the files themselves are
// handled by work_files.
//
// Decoding never trusts the file: every count is checked against the bytes that
// remain before anything is allocated, and the result is a fresh plane that the
// caller commits only when the whole file was read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "geometry/records.h"

namespace vmd {

inline constexpr int32_t kSettingFileVersion = 3;
inline constexpr size_t kDistanceRecordSize = 96;
inline constexpr size_t kCrossLineFileSize = 21;
inline constexpr size_t kStoredNameBytes = 20;

struct SettingFileContent {
    int32_t Version = kSettingFileVersion;
    // Base flags and points, distances and areas; ReferenceW and ReferenceH hold W and H.
    // The derived points are not stored and stay zero.
    TPlane Plane;
    TEffectSettings EffectSettings;
    // The picture's lens choice, when the file holds one (a tail after the image
    // processing, which readers before it never look at).
    std::optional<LensUse> Lens;
};

// Version 3. W and H are the values of the two boxes; names are cut to 20 bytes of
// Shift-JIS at a character boundary. A list whose count does not match its array is
// a RangeError.
// A lens choice other than Undecided goes into a tail after the image processing: marked,
// so that it cannot be taken for anything else, and left out otherwise, so that the file of
// a picture without a lens profile keeps its bytes.
std::string EncodeSettingFile(const TPlane& plane, double w, double h, const TEffectSettings& effects,
                              const LensUse& lens = {});

// nullopt for a version other than 2 and 3 (such a file is ignored). A damaged file
// (too short, impossible counts, an area outline of fewer than 2 points, a name
// longer than 20 bytes) is a FileError naming `fileLabel`. Values that only a
// damaged file can hold and that the rest of the program cannot use are made
// harmless: chain links that do not point forward (Next) or backward (Prev) inside
// the list are cleared, groups outside 0..5 become 0, slants are held to -89..89
// (a non-number to 0), image-processing values to their ranges. Bytes after the image
// processing that are not our lens tail are ignored (a later writer's); our tail cut short
// or holding an unusable profile is damage.
std::optional<SettingFileContent> DecodeSettingFile(std::string_view bytes, const std::string& fileLabel);

struct CrossLineContent {
    uint8_t CrossLineSet = 0;
    TDPoint CrossLinePoint;
};

std::string EncodeCrossLineFile(const TCrossData& cross);
// nullopt for a version other than 3; a file too short is a FileError.
std::optional<CrossLineContent> DecodeCrossLineFile(std::string_view bytes, const std::string& fileLabel);

struct NeighbourRectangle {
    uint8_t OtherBaseState = 0;
    TDPoint OtherBasePoint[6];  // [1..5]
};

// The reference rectangle at the head of the neighbouring setting's file. nullopt
// unless the file is version 3 and long enough to hold it: a damaged neighbour file
// belongs to the other setting, which reports it when it is loaded itself.
std::optional<NeighbourRectangle> DecodeNeighbourRectangle(std::string_view bytes);

}  // namespace vmd
