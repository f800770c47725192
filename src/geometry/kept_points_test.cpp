/*
 * Exercises the point table through its growth, its bitwise keys and its restart when full. Values
 * are computed from the same index as their keys, so a mixed-up slot shows as a wrong value.
 */
#include "geometry/kept_points.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vmd;

namespace {

TDPoint Value(int k) { return {k * 1.5, -k * 0.25}; }
TDPoint Point(int k) { return {100.0 + k * 0.1, 200.0 - (k % 97)}; }

}  // namespace

// The table starts at 1024 slots and doubles before it would pass half full, so 5000 points take
// it to 16384 and rehash the earlier entries four times.
TEST(KeptPoints, GivesBackWhatWasAddedAcrossGrowth) {
    KeptPoints kept;
    EXPECT_EQ(kept.find({1, 2}), nullptr);
    for (int k = 0; k < 5000; ++k) kept.add(Point(k), Value(k));
    for (int k = 0; k < 5000; ++k) {
        const TDPoint* v = kept.find(Point(k));
        ASSERT_NE(v, nullptr) << k;
        EXPECT_EQ(*v, Value(k)) << k;
    }
    EXPECT_EQ(kept.find(Point(5000)), nullptr);
}

// Comparing as doubles would merge 0.0 with -0.0 and never find a NaN again.
TEST(KeptPoints, KeysAreTheExactBits) {
    KeptPoints kept;
    kept.add({0.0, 1.0}, {1, 1});
    kept.add({-0.0, 1.0}, {2, 2});
    kept.add({std::nan(""), 1.0}, {3, 3});
    EXPECT_EQ(*kept.find({0.0, 1.0}), (TDPoint{1, 1}));
    EXPECT_EQ(*kept.find({-0.0, 1.0}), (TDPoint{2, 2}));
    EXPECT_EQ(*kept.find({std::nan(""), 1.0}), (TDPoint{3, 3}));
    EXPECT_EQ(kept.find({std::nextafter(0.0, 1.0), 1.0}), nullptr);
    kept.add({0.0, 1.0}, {4, 4});  // a second add replaces
    EXPECT_EQ(*kept.find({0.0, 1.0}), (TDPoint{4, 4}));
}

TEST(KeptPoints, AFullTableStartsAfresh) {
    KeptPoints kept;
    const int n = static_cast<int>(KeptPoints::kMaxPoints);
    for (int k = 0; k < n; ++k) kept.add({double(k), 0}, Value(k));
    EXPECT_NE(kept.find({0, 0}), nullptr);
    // The count has reached the limit, so this add clears the table before inserting.
    kept.add({-1, -1}, {9, 9});
    EXPECT_EQ(kept.find({0, 0}), nullptr);
    EXPECT_EQ(*kept.find({-1, -1}), (TDPoint{9, 9}));
}
