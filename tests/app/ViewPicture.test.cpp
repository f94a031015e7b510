// The pictures a view's cut is made from: the game's decoded picture handed over once.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/ViewPicture.h"

namespace jigsaw {
namespace {

// Red on the left half, blue on the right: a picture whose rows or sides, read wrongly, show.
TBitmap32 HalvedPicture(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, x < w / 2 ? 0xFFC00000 : 0xFF0000C0);
    return b;
}

TEST(ViewPicture, TheDecodedPictureIsResizedSmoothlyOnceAndThenGivenBack) {
    // Reduced, kept, enlarged, and stretched to other proportions.
    for (const auto& [w, h] : {std::tuple{40, 30}, std::tuple{80, 60}, std::tuple{200, 90}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const TPictureSource source = DecodedPictureSource(HalvedPicture(80, 60));
        const TBitmap32 out = source(w, h);
        ASSERT_EQ(out.Width(), w);
        ASSERT_EQ(out.Height(), h);
        if (w == 80) {
            EXPECT_TRUE(out.SamePixels(HalvedPicture(80, 60)));
        }
        // Each side keeps its colour up to the seam, opaque, on every row.
        for (const int y : {0, h / 2, h - 1}) {
            EXPECT_EQ(out.Pixel(0, y), 0xFFC00000u);
            EXPECT_EQ(out.Pixel(w / 2 - 3, y), 0xFFC00000u);
            EXPECT_EQ(out.Pixel(w / 2 + 2, y), 0xFF0000C0u);
            EXPECT_EQ(out.Pixel(w - 1, y), 0xFF0000C0u);
        }
        // The picture went with the first cut: a later one has none.
        EXPECT_TRUE(source(w, h).Empty());
    }
    EXPECT_TRUE(DecodedPictureSource(TBitmap32())(10, 10).Empty());
    EXPECT_TRUE(DecodedPictureSource(HalvedPicture(8, 8))(0, 10).Empty());
}

}  // namespace
}  // namespace jigsaw
