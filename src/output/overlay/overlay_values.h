#pragma once
// Lengths of the distances of one plane, each found at most once per drawing, with
// each image point mapped once: the members of a continuous chain share their ends.
// Chain totals reuse the lengths; asking CalcuDistance for every member of a long
// chain would walk the whole chain again for each member.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/measure.h"

namespace vmd {

class DistanceLengths {
public:
    explicit DistanceLengths(const MeasureContext& m);

    // The real length of distance index, as CalcuDistance gives it.
    double Length(int32_t index);
    // The total of the chain that ends at index: its length plus the lengths of all
    // earlier members, summed in CalcuDistance's order.
    double ChainTotalEndingAt(int32_t index);

private:
    struct PointHash {
        size_t operator()(const TDPoint& p) const noexcept;
    };
    TDPoint Real(TDPoint p);

    const MeasureContext& m_;
    std::vector<double> length_;
    std::vector<char> known_;
    std::unordered_map<TDPoint, TDPoint, PointHash> real_;
};

}  // namespace vmd
