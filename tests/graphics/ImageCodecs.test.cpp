#include "graphics/ImageCodecs.h"

#include <gtest/gtest.h>

#include <vector>

#include "PeakMemory.h"
#include "graphics/Bitmap32.h"
#include "graphics/Bmp.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"

namespace jigsaw {
namespace {

using Bytes = std::vector<uint8_t>;

// A small two-colour GIF87a file (6 x 4, global colour table, LZW minimum code size 2),
// assembled by hand: a 2 x 2 checker of 3 x 2 blocks, each row coded as literal codes.
Bytes Gif() {
    Bytes f = {'G', 'I', 'F', '8', '7', 'a', 6, 0, 4, 0, 0x80, 0, 0,  // screen, 2-entry table
               255, 0,   0,   0,   0,   255,                          // red, blue
               ',', 0,   0,   0,   0,   6,   0, 4, 0, 0,              // image descriptor
               2};                                                    // LZW minimum code size
    // Codes of 3 bits: clear (4), then one code per pixel with a clear every few codes so
    // the code size never grows, then end (5). Packed least significant bit first.
    std::vector<int> codes = {4};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            codes.push_back(((x / 3) ^ (y / 2)) & 1);
            if (codes.size() % 3 == 0) codes.push_back(4);
        }
    codes.push_back(5);
    Bytes data;
    uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        acc |= uint32_t(c) << bits;
        bits += 3;
        while (bits >= 8) data.push_back(uint8_t(acc)), acc >>= 8, bits -= 8;
    }
    if (bits > 0) data.push_back(uint8_t(acc));
    f.push_back(uint8_t(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0);
    f.push_back(';');
    return f;
}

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
    const TBitmap32 gif = DecodeImage(Gif());
    ASSERT_EQ(gif.Width(), 6);
    EXPECT_EQ(gif.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(gif.Pixel(3, 0), 0xFF0000FFu);
    EXPECT_EQ(gif.Pixel(3, 2), 0xFFFF0000u);
    EXPECT_EQ(gif.Pixel(5, 3), 0xFFFF0000u);
    EXPECT_EQ(gif.Pixel(0, 3), 0xFF0000FFu);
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

TEST(ImageCodecsTest, MutatedFilesNeverCrash) {
    // Random byte changes to good files of every format: each decode either raises
    // EImageError or gives a picture within the size limits. Run under the sanitizer build,
    // this also shows that no read leaves the data.
    TBitmap32 b(23, 17);
    for (int i = 0; i < 23 * 17; ++i) b.Bits()[i] = 0xFF000000u | uint32_t(i * 0x030507);
    const Bytes files[] = {EncodePng(b), EncodeBmp24(b), EncodeJpeg(b), Gif()};
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (const Bytes& good : files)
        for (int round = 0; round < 400; ++round) {
            Bytes f = good;
            const int changes = 1 + int(next() % 4);
            for (int k = 0; k < changes; ++k) f[next() % f.size()] = uint8_t(next() >> 24);
            if (next() % 4 == 0) f.resize(next() % f.size());
            try {
                const TBitmap32 d = DecodeImage(f);
                EXPECT_FALSE(d.Empty());
                EXPECT_LE(d.Width(), MaxBitmapSide);
            } catch (const EImageError&) {
            }
        }
}

}  // namespace
}  // namespace jigsaw

namespace jigsaw {
namespace {

// A header may claim a size its few bytes could never describe; such pictures are refused
// before the gigabyte they claim is allocated, while genuinely flat large pictures still load.
TEST(ImagePlausibility, TinyFilesClaimingHugePicturesAreRefused) {
    EXPECT_TRUE(PlausibleBitmapSize(4096, 4096, 10, kJpegPixelsPerByte));  // 16 Mpx is free
    EXPECT_FALSE(PlausibleBitmapSize(16384, 16384, 1000, kRlePixelsPerByte));
    EXPECT_TRUE(PlausibleBitmapSize(16384, 16384, 1 << 20, kRlePixelsPerByte));
    EXPECT_FALSE(PlausibleBitmapSize(-1, 5, 1 << 30, kPngPixelsPerByte));

    // An RLE8 bitmap of 16384 x 16384 in a few bytes: an end-of-bitmap escape and nothing else.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54 + 8, 0, 0, 0};
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp.push_back(uint8_t(v >> (8 * i)));
    };
    put32(40), put32(16384), put32(16384);
    bmp.insert(bmp.end(), {1, 0, 8, 0});
    put32(1), put32(2), put32(0), put32(0), put32(2), put32(0);
    put32(0), put32(0xFFFFFF);  // two-colour table
    bmp.insert(bmp.end(), {0, 1});
    try {
        (void)DecodeImage(bmp);
        ADD_FAILURE() << "a 256-megapixel RLE bitmap of 64 bytes was decoded";
    } catch (const EImageError& e) {
        EXPECT_NE(e.Message().find("too large for its data"), std::string::npos) << e.Message();
    }

    // A small JPEG whose frame header is patched to 16000 x 16000.
    TBitmap32 small(16, 16);
    small.Clear(0xFF336699);
    std::vector<uint8_t> jpeg = EncodeJpeg(small);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 0x3E, jpeg[i + 6] = 0x80, jpeg[i + 7] = 0x3E, jpeg[i + 8] = 0x80;
            break;
        }
    }
    EXPECT_EQ(ReadJpegSize(jpeg), (TSize{16000, 16000}));
    EXPECT_THROW((void)DecodeJpeg(jpeg), EImageError);

    // A JPEG file of headers alone claiming 30000 x 8947, just below the largest bitmap: it is
    // refused before its gigabyte is allocated.
    const std::vector<uint8_t> header = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x22, 0xF3,
                                         0x75, 0x30, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00,
                                         0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9};
    EXPECT_EQ(ReadJpegSize(header), (TSize{30000, 8947}));
    test::ResetPeakMemory();
    const long before = test::PeakMemoryMiB();
    EXPECT_THROW((void)DecodeJpeg(header), EImageError);
    EXPECT_THROW((void)DecodeImage(header), EImageError);
    EXPECT_LT(test::PeakMemoryMiB() - before, 50);

    // The flattest genuine picture above the free size still decodes.
    TBitmap32 flat(4200, 4200);
    flat.Clear(0xFF808080);
    std::vector<uint8_t> flatJpeg = EncodeJpeg(flat, 75);
    EXPECT_EQ(DecodeJpeg(flatJpeg).Width(), 4200);
}

}  // namespace
}  // namespace jigsaw
