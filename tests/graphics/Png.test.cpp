/*
 * Encodes a small bitmap as PNG and decodes it to check that no pixel changes, then hands the
 * decoder cut and altered copies and expects EImageError for each.
 */
#include "graphics/Png.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/ImageCodecs.h"
#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

using Bytes = std::vector<uint8_t>;

TBitmap32 Sample() {
    TBitmap32 b(7, 5);
    for (int i = 0; i < 35; ++i) b.Bits()[i] = uint32_t(i * 0x07131D29u);  // alpha varies too
    b.SetPixel(0, 0, 0);
    b.SetPixel(1, 0, 0x01FFFFFF);
    b.SetPixel(2, 0, 0xFF000000);
    return b;
}

TEST(PngTest, RoundTripKeepsEveryPixelAndItsAlphaExactly) {
    const TBitmap32 b = Sample();
    const Bytes file = EncodePng(b);
    EXPECT_EQ(SniffImageFormat(file), ifPNG);
    const TBitmap32 back = DecodePng(file);
    EXPECT_TRUE(back.SamePixels(b));
    EXPECT_THROW((void)EncodePng(TBitmap32()), EImageError);
}

TEST(PngTest, DamagedFilesRaiseImageErrors) {
    const Bytes good = EncodePng(Sample());
    std::vector<Bytes> damaged = {{}, Bytes(good.begin(), good.begin() + 8), Bytes(50, 'P')};
    // Starts past the 8-byte signature and stops short of the 12-byte end chunk, so each cut also
    // loses bytes ahead of that chunk.
    for (size_t n = 9; n < good.size() - 12; n += 5)  // the last chunk is the end marker
        damaged.emplace_back(good.begin(), good.begin() + long(n));
    Bytes huge = good;  // width field of the header chunk
    // Offset 16 is 8 signature bytes, 4 of chunk length and 4 of type; big-endian 00 01 00 00
    // turns width 7 into 65536.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;
    damaged.push_back(huge);
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_THROW((void)DecodePng(damaged[i]), EImageError) << "case " << i;
}

}  // namespace
}  // namespace jigsaw
