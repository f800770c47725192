#pragma once
// The records of the measurement document: plain data shared by geometry,
// the document, the work files and the drawing code.
#include <cstdint>
#include <string>
#include <vector>

namespace vmd {

// A plane point: image pixels (y down), real millimetres (y up) or a vanishing point.
struct TDPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const TDPoint&, const TDPoint&) = default;
};

// An integer point, for screen positions.
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Per-plane calibration. Arrays keep the 1-based numbering: element 0 is unused.
struct TBaseData {
    uint8_t BaseState = 0;
    TDPoint BasePoint[6];     // [1..4] corners, [5] == [1]
    uint8_t BaseLineWSet = 0;
    uint8_t BaseLineHSet = 0;
    TDPoint BaseLineW[3];     // [1..2]
    TDPoint BaseLineH[3];     // [1..2]
    uint8_t BaseUnitSet = 0;
    TDPoint BaseUnit[3];      // [1..2] diagonal corners
    TDPoint VanishPoint1;
    TDPoint VanishPoint2;
    TDPoint OtherVanishPoint;
    friend bool operator==(const TBaseData&, const TBaseData&) = default;
};

struct TDistance {
    int32_t Group = 0;
    TDPoint P1;
    TDPoint P2;
    int32_t Prev = 0;
    int32_t Next = 0;
    uint8_t CorrectionOn = 0;
    TDPoint SidePoint;
    TDPoint CorrectedP1;
    TDPoint CorrectedP2;
    friend bool operator==(const TDistance&, const TDistance&) = default;
};

struct TSpace {
    int32_t Group = 0;
    uint8_t Add = 1;
    int32_t Count = 0;
    std::vector<TDPoint> Points;       // 0-based, closed: last == first
    uint8_t CorrectionOn = 0;
    TDPoint SidePoint;
    std::vector<TDPoint> CorrectedPoints;  // Count entries
    double SlantV = 0;
    double SlantH = 0;
    std::string Name;                  // UTF-8 in memory; at most 20 bytes in Shift-JIS
    friend bool operator==(const TSpace&, const TSpace&) = default;
};

using TDistanceListType = std::vector<TDistance>;  // element 0 unused
using TSpaceListType = std::vector<TSpace>;        // element 0 unused

// Everything that belongs to one plane and is exchanged as a unit between the two
// planes of the two-plane setting.
struct TPlane {
    TBaseData Base;
    TDPoint UnitPoint[6];  // [1..4] measurement-base corners, [5] == [1]
    TDPoint UnitCenter;
    int32_t DistanceCount = 0;
    TDistanceListType DistanceList = TDistanceListType(1);
    int32_t SpaceCount = 0;
    TSpaceListType SpaceList = TSpaceListType(1);
    double ReferenceW = 1000;
    double ReferenceH = 1000;
    friend bool operator==(const TPlane&, const TPlane&) = default;
};

// The setting-level neighbour rectangle and cross line; not exchanged between planes.
struct TCrossData {
    uint8_t OtherBaseState = 0;
    TDPoint OtherBasePoint[6];  // [1..5]
    uint8_t CrossLineSet = 0;
    TDPoint CrossLinePoint;
    friend bool operator==(const TCrossData&, const TCrossData&) = default;
};

// Results of the calculation routines.
struct TDistanceValue {
    double DX = 0;
    double DY = 0;
    double Length = 0;
    double BeforeLength = 0;
    double AfterLength = 0;
    double Angle = 0;
};

struct TSpaceValue {
    double Perimeter = 0;
    double Area = 0;
};

}  // namespace vmd
