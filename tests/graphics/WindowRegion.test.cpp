/*
 * Draws small bitmaps and compares the rectangles CreateRegionFromBitmap returns with lists worked
 * out by hand. The tests fix the scan order (rows from the top, runs from the left), the exact
 * match on colour, and a result that tests false when no pixel is opaque.
 */
#include <gtest/gtest.h>

#include "graphics/WindowRegion.h"

namespace jigsaw {
namespace {

constexpr TColor32 kWhite = clWhite32;
constexpr TColor32 kBlack = clBlack32;

TBitmap32 FilledBitmap(int width, int height, TColor32 colour) {
    TBitmap32 bitmap(width, height);
    bitmap.Clear(colour);
    return bitmap;
}

TEST(WindowRegion, EveryRunOfOpaquePixelsInARowIsOneRectangle) {
    TBitmap32 bitmap = FilledBitmap(4, 3, kWhite);
    bitmap.SetPixel(1, 1, kBlack);
    bitmap.SetPixel(2, 1, kBlack);
    const auto region = CreateRegionFromBitmap(bitmap, 0);
    ASSERT_TRUE(region);
    // Each rectangle is left, top, right, bottom, with right and bottom exclusive: in row 1 the
    // black pixels 1 and 2 leave the runs 0 to 1 and 3 to 4.
    const TWindowRegion expected = {{0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}};
    EXPECT_EQ(*region, expected);
}

TEST(WindowRegion, OnlyTheExactTransparentColourIsLeftOut) {
    // Alpha plays no part, and a colour one step from black is opaque.
    TBitmap32 bitmap = FilledBitmap(5, 1, kBlack);
    bitmap.SetPixel(1, 0, Color32(0, 0, 1));
    bitmap.SetPixel(2, 0, 0x00000000);  // black with alpha 0
    bitmap.SetPixel(3, 0, Color32(1, 0, 0, 0));
    const auto region = CreateRegionFromBitmap(bitmap, 0);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, (TWindowRegion{{1, 0, 2, 1}, {3, 0, 4, 1}}));

    // The transparent colour is the system's blue x 65536 + green x 256 + red.
    const auto blueOut = CreateRegionFromBitmap(FilledBitmap(2, 2, Color32(0, 0, 1)), 0x010000);
    EXPECT_FALSE(blueOut);
}

TEST(WindowRegion, NothingForAnEmptyOrAllTransparentBitmap) {
    EXPECT_FALSE(CreateRegionFromBitmap(TBitmap32(), 0));
    EXPECT_FALSE(CreateRegionFromBitmap(FilledBitmap(0, 5, kWhite), 0));
    EXPECT_FALSE(CreateRegionFromBitmap(FilledBitmap(7, 4, kBlack), 0));
    const auto whole = CreateRegionFromBitmap(FilledBitmap(3, 2, kWhite), 0);
    ASSERT_TRUE(whole);
    // Equal rows are not merged: 3 x 2 white pixels give two rectangles of height 1.
    EXPECT_EQ(*whole, (TWindowRegion{{0, 0, 3, 1}, {0, 1, 3, 2}}));
}

}  // namespace
}  // namespace jigsaw
