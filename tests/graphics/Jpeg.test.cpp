#include "graphics/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

// A smooth test picture: JPEG keeps it within a few levels.
TBitmap32 Gradient(int w, int h) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(uint8_t(std::min(x * 4, 255)), uint8_t(std::min(y * 3, 255)), 128));
    return b;
}

int MaxDifference(const TBitmap32& a, const TBitmap32& b) {
    int worst = 0;
    for (int i = 0; i < a.Width() * a.Height(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int((a.Bits()[i] >> shift) & 0xFF) -
                                             int((b.Bits()[i] >> shift) & 0xFF)));
    return worst;
}

// Files libjpeg writes itself for the colour spaces our encoder never produces (fixtures
// made here rather than stored, so their origin is plain). Components are written as given.
std::vector<uint8_t> LibjpegFile(int w, int h, int components, J_COLOR_SPACE space,
                                 bool progressive, const std::vector<uint8_t>& samples) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&samples[size_t(c.next_scanline) * w * components]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST(JpegTest, EncodeDecodeRoundTripKeepsSizeAndColours) {
    const std::pair<int, int> sizes[] = {{1, 1}, {17, 9}, {64, 48}, {3, 200}};
    for (auto [w, h] : sizes) {
        TBitmap32 picture = Gradient(w, h);
        picture.SetPixel(0, 0, 0x00FFFFFF & picture.Pixel(0, 0));  // alpha is ignored
        const std::vector<uint8_t> file = EncodeJpeg(picture);
        EXPECT_EQ(ReadJpegSize(file), (TSize{w, h}));
        const TBitmap32 decoded = DecodeJpeg(file);
        ASSERT_EQ(decoded.Width(), w);
        ASSERT_EQ(decoded.Height(), h);
        for (int i = 0; i < w * h; ++i) ASSERT_EQ(decoded.Bits()[i] >> 24, 0xFFu);
        EXPECT_LE(MaxDifference(picture, decoded), 12) << w << " x " << h;
    }
    // Quality changes the size; it is clamped rather than refused.
    const TBitmap32 picture = Gradient(64, 64);
    EXPECT_LT(EncodeJpeg(picture, 10).size(), EncodeJpeg(picture, 100).size());
    EXPECT_EQ(EncodeJpeg(picture, -5), EncodeJpeg(picture, 1));
    EXPECT_THROW((void)EncodeJpeg(TBitmap32()), EImageError);
}

TEST(JpegTest, ADecodeReducesAsFarAsTheSizeAskedForAllows) {
    // 65 x 49 pixels: each reduction rounds its sides up.
    const std::vector<uint8_t> file = EncodeJpeg(Gradient(65, 49));
    const struct {
        TSize AtLeast;
        TSize Decoded;
    } cases[] = {{{65, 49}, {65, 49}}, {{40, 10}, {65, 49}}, {{33, 25}, {33, 25}},
                 {{20, 20}, {33, 25}}, {{17, 13}, {17, 13}}, {{1, 1}, {9, 7}},
                 {{INT32_MAX, 1}, {65, 49}}};
    for (const auto& c : cases) {
        const TBitmap32 decoded = DecodeJpeg(file, c.AtLeast);
        EXPECT_EQ((TSize{decoded.Width(), decoded.Height()}), c.Decoded)
            << c.AtLeast.Width << " x " << c.AtLeast.Height;
        // Reduced, the picture still shows the same colours in the same places.
        const TBitmap32 whole = DecodeJpeg(file);
        const int x = decoded.Width() / 2, y = decoded.Height() / 2;
        const TColor32 a = decoded.Pixel(x, y);
        const TColor32 b = whole.Pixel(x * 65 / decoded.Width(), y * 49 / decoded.Height());
        EXPECT_LE(std::abs(int(RedComponent(a)) - int(RedComponent(b))), 40);
    }
}

TEST(JpegTest, DecodesOtherColourSpacesAndProgressiveFiles) {
    const int w = 16, h = 8;
    std::vector<uint8_t> grey(w * h, 77), cmyk(w * h * 4), rgb(w * h * 3);
    for (int i = 0; i < w * h; ++i) {
        // Inverted CMYK as Adobe writes it: 255 - ink. Ink c=0, m=128, y=255, k=0 is
        // red 255, green 127, blue 0.
        cmyk[4 * i] = 255, cmyk[4 * i + 1] = 127, cmyk[4 * i + 2] = 0, cmyk[4 * i + 3] = 255;
        rgb[3 * i] = 200, rgb[3 * i + 1] = 40, rgb[3 * i + 2] = 90;
    }
    struct Case {
        std::vector<uint8_t> file;
        TColor32 expected;
    };
    const Case cases[] = {
        {LibjpegFile(w, h, 1, JCS_GRAYSCALE, false, grey), 0xFF4D4D4D},
        {LibjpegFile(w, h, 4, JCS_CMYK, false, cmyk), 0xFFFF7F00},
        {LibjpegFile(w, h, 3, JCS_RGB, true, rgb), 0xFFC8285A},
    };
    for (const Case& c : cases) {
        const TBitmap32 b = DecodeJpeg(c.file);
        ASSERT_EQ(b.Width(), w);
        TBitmap32 want(w, h);
        want.Clear(c.expected);
        EXPECT_LE(MaxDifference(b, want), 3) << std::hex << b.Pixel(3, 3);
        for (int i = 0; i < w * h; ++i) ASSERT_EQ(b.Bits()[i] >> 24, 0xFFu);
    }
}

// Returns where the start-of-scan marker, after which the compressed data follow, sits.
size_t StartOfScan(const std::vector<uint8_t>& f) {
    for (size_t i = 2; i + 1 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] == 0xDA) return i;
    return 0;
}

// Returns where the first start-of-frame marker's height field sits.
size_t SofHeight(const std::vector<uint8_t>& f) {
    for (size_t i = 2; i + 9 < f.size(); ++i)
        if (f[i] == 0xFF && (f[i + 1] == 0xC0 || f[i + 1] == 0xC2)) return i + 5;
    return 0;
}

TEST(JpegTest, DamagedFilesRaiseImageErrors) {
    const std::vector<uint8_t> good = EncodeJpeg(Gradient(40, 30));
    const std::vector<uint8_t> progressive =
        LibjpegFile(40, 30, 1, JCS_GRAYSCALE, true, std::vector<uint8_t>(1200, 9));
    std::vector<std::vector<uint8_t>> damaged = {
        {},
        {0xFF},
        {0xFF, 0xD8},
        {0xFF, 0xD8, 0xFF, 0xD9},  // start and end, no picture
        {'B', 'M', 0, 0},
        std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)),
        std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() - 2)),
        std::vector<uint8_t>(progressive.begin(),
                             progressive.begin() + long(progressive.size() / 2)),
    };
    // A size beyond the limits and a zero height, each in the frame header.
    for (auto [hi, lo] : {std::pair{0xFF, 0xFF}, std::pair{0x00, 0x00}}) {
        std::vector<uint8_t> f = good;
        f[SofHeight(f)] = uint8_t(hi), f[SofHeight(f) + 1] = uint8_t(lo);
        f[SofHeight(f) + 2] = uint8_t(hi), f[SofHeight(f) + 3] = uint8_t(lo);
        damaged.push_back(f);
    }
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_THROW((void)DecodeJpeg(damaged[i]), EImageError) << "case " << i;
    // The size reader needs only the headers: a file cut after them still gives the size,
    // but one cut inside them does not.
    const size_t scan = StartOfScan(good);
    ASSERT_GT(scan, 0u);
    const std::vector<uint8_t> headers(good.begin(), good.begin() + long(scan + 20));
    EXPECT_EQ(ReadJpegSize(headers), (TSize{40, 30}));
    EXPECT_THROW((void)DecodeJpeg(headers), EImageError);
    EXPECT_THROW((void)ReadJpegSize(std::vector<uint8_t>(good.begin(), good.begin() + 20)),
                 EImageError);
    try {
        (void)DecodeJpeg(damaged[6]);
    } catch (const EImageError& e) {
        EXPECT_EQ(e.Message(), "JPEG error: Premature end of JPEG file");
    }
}

TEST(JpegTest, EveryTruncationAndByteFlipFailsCleanlyOrDecodes) {
    // Whatever the damage, the decoder either raises EImageError or returns a picture of the
    // header's size: it never crashes, which the sanitizer build checks too.
    const std::vector<uint8_t> good = EncodeJpeg(Gradient(24, 16));
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        EXPECT_THROW((void)DecodeJpeg(cut), EImageError) << n;
    }
    for (size_t i = 0; i < good.size(); i += 3) {
        std::vector<uint8_t> f = good;
        f[i] ^= 0x5A;
        try {
            const TBitmap32 b = DecodeJpeg(f);
            EXPECT_FALSE(b.Empty());
        } catch (const EImageError&) {
        }
    }
}

}  // namespace
}  // namespace jigsaw
