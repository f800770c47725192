#pragma once
// The label texts of one plane's items, laid out and kept from one drawing to the next.
// A zoom or a scroll moves every label of a survey but changes none of them, and working
// out a thousand values, formatting them and finding their layout again cost more than
// drawing them. A label is a function of the measured plane (its lists and calibration),
// the cross data, W and H, the lens profile, the regional formats and the typesetter: the
// texts are kept with a copy of all of it, and made again, each when it is first asked
// for, once any of it differs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/measure.h"
#include "geometry/number_format.h"
#include "view/overlay/label_typesetter.h"

namespace vmd {

class PlaneLabels {
public:
    // Labels for one drawing only are made afresh, without a copy of what they show.
    explicit PlaneLabels(bool kept = true) : kept_(kept) {}

    // The labels of `m` in `fmt` laid out by `typesetter`, which all outlive the drawing
    // that asks for them.
    void Use(const MeasureContext& m, const RegionalFormats& fmt, LabelTypesetter& typesetter);

    // Distance i: its length, and on the last distance of a chain the chain's total.
    const LaidText& Distance(int32_t i);
    // Area i: area and perimeter, and its slant when set.
    const LaidText& AreaValue(int32_t i);
    const LaidText& AreaName(int32_t i);

private:
    struct Source {
        TPlane plane;
        TCrossData cross;
        std::string w, h;
        std::optional<LensProfile> lens;
        RegionalFormats fmt;
        uint64_t typesetter = 0;
    };
    bool Same(const MeasureContext& m, const RegionalFormats& fmt, const LabelTypesetter& typesetter) const;

    bool kept_;
    std::optional<MeasureContext> measure_;
    const RegionalFormats* fmt_ = nullptr;
    LabelTypesetter* typesetter_ = nullptr;
    std::optional<Source> source_;
    std::vector<TDistanceValue> distanceValues_;
    std::vector<std::optional<LaidText>> distances_, areaValues_, areaNames_;
};

// What a view keeps of its labels between drawings: the typesetter and the texts of the
// current and the parked plane.
struct KeptLabels {
    KeptTypesetter typesetter;
    PlaneLabels planes[2];
};

}  // namespace vmd
