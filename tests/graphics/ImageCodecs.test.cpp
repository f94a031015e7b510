#include "graphics/ImageCodecs.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/Bmp.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"

namespace jigsaw {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ImageCodecsTest, DecodeImageSniffsTheFormat) {
    TBitmap32 b(7, 5);
    for (int i = 0; i < 35; ++i) b.Bits()[i] = uint32_t(i * 0x07131D29u);
    TBitmap32 opaque = b;
    opaque.SetAlphaAll(255);
    struct Case {
        Bytes file;
        TImageFormat format;
        const TBitmap32* exact;  // the lossless formats give these pixels back
    };
    const Case cases[] = {
        {EncodePng(b), ifPNG, &b},
        {EncodeBmp24(b), ifBMP, &opaque},
        {EncodeJpeg(b), ifJPEG, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SniffImageFormat(c.file), c.format);
        const TBitmap32 d = DecodeImage(c.file);
        EXPECT_EQ(d.Width(), 7);
        EXPECT_EQ(d.Height(), 5);
        EXPECT_TRUE(c.exact == nullptr || d.SamePixels(*c.exact)) << int(c.format);
    }
    EXPECT_EQ(SniffImageFormat(Bytes{'G', 'I', 'F', '8', '9', 'a', 0}), ifGIF);
    EXPECT_EQ(SniffImageFormat(Bytes{'G', 'I', 'F', '8', '8', 'a', 0}), ifUnknown);
    EXPECT_EQ(SniffImageFormat(Bytes{0xFF, 0xD8}), ifUnknown);
    EXPECT_EQ(SniffImageFormat(Bytes{}), ifUnknown);
    try {
        (void)DecodeImage(Bytes{'R', 'I', 'F', 'F'});
        ADD_FAILURE();
    } catch (const EImageError& e) {
        EXPECT_EQ(e.Message(), "Unknown picture format");
    }
    EXPECT_THROW((void)DecodeImage(Bytes{'G', 'I', 'F', '8', '9', 'a'}), EImageError);
}

}  // namespace
}  // namespace jigsaw
