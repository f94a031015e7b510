#include "engine/DirtyTiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace jigsaw {
namespace {

TEST(DirtyTiles, MarksWholeTilesClippedToTheFrame) {
    TDirtyTiles d;
    d.Reset(100, 70);  // 4 x 3 tiles, the last ones cut short
    EXPECT_TRUE(d.Empty());
    EXPECT_TRUE(d.Mark({31, 10, 33, 12}));  // touches tiles 0 and 1 of the first row
    EXPECT_FALSE(d.Mark({0, 0, 64, 32}));   // nothing new
    EXPECT_TRUE(d.Mark({90, 65, 500, 500}));
    EXPECT_FALSE(d.Mark({-50, -50, 0, 10}));  // outside
    EXPECT_EQ(d.Bounds(), (TRect{0, 0, 100, 70}));
    std::vector<TRect> runs;
    d.ForEachRun([&](const TRect& r) { runs.push_back(r); });
    EXPECT_EQ(runs, (std::vector<TRect>{{0, 0, 64, 32}, {64, 64, 100, 70}}));
    // Half-open: a rectangle ending on a tile's first column does not touch it.
    EXPECT_FALSE(d.Intersects({64, 0, 96, 32}));
    EXPECT_TRUE(d.Intersects({63, 31, 64, 32}));
    EXPECT_FALSE(d.Intersects({10, 10, 10, 20}));  // empty
    d.Reset(100, 70);
    EXPECT_TRUE(d.Empty());
    EXPECT_FALSE(d.Intersects({0, 0, 100, 70}));
}

}  // namespace
}  // namespace jigsaw
