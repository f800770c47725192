#pragma once
// The ± of every row of the list of measurements, kept between refreshes. An edit changes
// one item, yet the list is built anew after each; working out the ± of a thousand items
// again each time is what made the list slow. A row's ± is a function of the calibration
// (everything of the plane but its lists, the neighbour rectangle and cross line, the W
// and H texts, the lens profile, the click uncertainty) and of the item alone, so it is kept with a copy of
// both and worked out again only when either differs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/measure.h"

namespace vmd {

struct MeasureRow;

class ListedSpreads {
public:
    // Sets the spread of each row that MeasureRows laid out for `m`: distances first, then
    // areas, each row's index naming its item. sigma > 0.
    void Fill(const MeasureContext& m, double sigma, std::vector<MeasureRow>& rows);

private:
    // Everything of the plane but its two lists, and what else the spread reads.
    struct Calibration {
        TBaseData base;
        TDPoint unitPoint[6];
        TDPoint unitCenter;
        double referenceW = 0;
        double referenceH = 0;
        TCrossData cross;
        std::string w, h;
        std::optional<LensProfile> lens;
        double sigma = 0;
        friend bool operator==(const Calibration&, const Calibration&) = default;
    };
    static Calibration CalibrationOf(const MeasureContext& m, double sigma);

    template <typename Item>
    struct Kept {
        Item item;
        double spread = 0;
    };

    template <typename Item, typename Work>
    static double KeptSpread(std::vector<Kept<Item>>& kept, size_t at, const Item& item, Work work);

    bool known_ = false;
    Calibration calibration_;
    bool valid_ = false;  // the calibration is usable
    std::vector<Kept<TDistance>> distances_;
    std::vector<Kept<TSpace>> spaces_;
};

}  // namespace vmd
