#pragma once
// The operation modes and, one row each, what describes a mode: the family of clicks
// that carries it out, the guidance shown for each step, the cursor, the unit label
// beside the unit price, the tool button shown pressed and the figure it adjusts.
// Whoever needs to know something about a mode reads its row here.
#include <cstdint>
#include <optional>
#include <string>

namespace vmd {

// The values are the mode numbers that the error trail prints ("[ModeCode = 10]").
enum class Mode : uint8_t {
    Idle = 0,
    ReferenceFourCorners = 1,  // the reference rectangle by four corners
    ReferenceOnePoint = 2,     // the two-plane reference laid out around one point
    ReferenceSixPoints = 3,    // the two-plane reference from six points
    ReferenceAdjust = 4,       // a corner of the reference rectangle
    BaseLineW = 5,
    BaseLineH = 6,
    BaseLineAdjust = 7,
    BaseUnit = 8,  // the measurement base by two diagonal corners
    BaseUnitAdjust = 9,
    Distance = 10,
    DistanceDelete = 11,
    DistanceAdjust = 12,
    DistanceCorrection = 13,  // perspective correction of a distance
    DistanceCorrectionDelete = 14,
    SpaceAdd = 15,
    SpaceSub = 16,
    SpaceDelete = 17,
    SpaceAdjust = 18,
    SpaceSlant = 19,
    SpaceCorrection = 20,
    SpaceCorrectionDelete = 21,
    SpaceRename = 22,
    CrossLine = 23,
    ImageRange = 24,
    ZoomIn = 25,  // zoom in at the clicked point
    ZoomOut = 26,
};

inline constexpr int kModeCount = 27;

// The unit whose clicks carry the mode out.
enum class ModeFamily : uint8_t { Idle, Reference, BaseLine, Distance, Area, CrossLine, ImageRange, Zoom };

enum class ModeCursor : uint8_t { Default, ZoomIn, ZoomOut };

// The kind of figure an adjust mode moves: its handles show while the mode waits for the
// pick, and it may be hidden while the new position is placed.
enum class AdjustedFigure : uint8_t { None, Reference, BaseLines, BaseUnit, Distances, Areas };

// What "%1" in a guidance text stands for.
enum class GuidanceFill : uint8_t { None, PointNumber, SixPointPart };

struct StepGuidance {
    const char* first = nullptr;  // while no point is accepted; nullptr: the panel keeps its text
    const char* later = nullptr;  // from the first accepted point on; nullptr: as first
};

struct ModeRow {
    Mode mode = Mode::Idle;
    ModeFamily family = ModeFamily::Idle;
    StepGuidance guidance;
    StepGuidance polygonGuidance;  // in polygon mode, where it differs (first nullptr: as guidance)
    GuidanceFill fill = GuidanceFill::None;
    ModeCursor cursor = ModeCursor::Default;
    const char* unitLabel = "";          // UTF-8
    const char* toolButton = nullptr;    // the tool button shown pressed; nullptr: none
    AdjustedFigure adjusts = AdjustedFigure::None;
};

// The row of a mode. A byte that names no mode gets a row that describes nothing: no
// family, no guidance, no button.
const ModeRow& ModeRowOf(Mode mode);
const ModeRow& ModeRowOf(uint8_t mode);

// The guidance of the mode at this step, UTF-8; nullopt when the panel keeps its text.
std::optional<std::string> ModeGuidance(uint8_t mode, int32_t opStep, bool polygonMode);

// The mode waits for a point to be placed or picked on the picture: every mode that
// takes clicks, except zooming at a point, whose click places nothing.
bool WaitsForPoint(Mode mode);

// Modes 1 to 3 enter a new reference rectangle; the figures measured on the old one wait.
bool EntersReference(Mode mode);

}  // namespace vmd
