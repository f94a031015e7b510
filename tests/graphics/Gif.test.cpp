/*
 * Builds GIF files in memory with giflib's encoder, decodes them with DecodeGif and compares the
 * pixels with hand-written expectations. GifFile turns a list of TFrame descriptions into bytes,
 * which giflib delivers through WriteToVector. The failure test starts from such files and patches
 * or cuts their bytes, so it depends on the exact order in which the encoder writes header, colour
 * table and picture data.
 */
#include "graphics/Gif.h"

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <string>
#include <vector>

#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

using Bytes = std::vector<uint8_t>;

// Transparent below 0 means that no graphics control extension is written, and an empty LocalMap
// that the frame uses the global table. Pixels must hold Width x Height entries, because GifFile
// slices rows from it unchecked.
struct TFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Interlace = false;
    int Transparent = -1;
    std::vector<GifColorType> LocalMap = {};
    Bytes Pixels = {};  // row-major indices, rows in picture order
};

constexpr int PassStart[] = {0, 4, 2, 1}, PassStep[] = {8, 8, 4, 2};

// giflib compares the returned count with the requested one and treats a difference as a write
// error. UserData is the vector given to EGifOpen.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// GIF files written by giflib itself, frame by frame.
Bytes GifFile(int screenW, int screenH, const std::vector<GifColorType>& global,
              const std::vector<TFrame>& frames) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    // The signature goes out with the screen descriptor, so the version has to be chosen before
    // EGifPutScreenDesc.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map =
        global.empty() ? nullptr : GifMakeMapObject(int(global.size()), global.data());
    EGifPutScreenDesc(gif, screenW, screenH, 8, 0, map);
    for (const TFrame& f : frames) {
        if (f.Transparent >= 0) {
            // A graphics control extension applies to the picture that follows it, so it must be
            // written before the image descriptor.
            GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, f.Transparent};
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        }
        ColorMapObject* local = f.LocalMap.empty()
                                    ? nullptr
                                    : GifMakeMapObject(int(f.LocalMap.size()), f.LocalMap.data());
        EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, f.Interlace, local);
        // giflib keeps its own copy of the map, so this one is still ours to free. A null map is
        // ignored.
        GifFreeMapObject(local);
        // giflib only marks the picture as interlaced and stores rows in the order they arrive, so
        // the reordering happens here. Ten rows go out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        std::vector<int> order;
        if (f.Interlace) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = PassStart[pass]; y < f.Height; y += PassStep[pass]) order.push_back(y);
        } else {
            for (int y = 0; y < f.Height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // EGifPutLine takes a non-const pointer, so it gets a copy of the row.
            Bytes row(f.Pixels.begin() + y * f.Width, f.Pixels.begin() + (y + 1) * f.Width);
            EGifPutLine(gif, row.data(), f.Width);
        }
    }
    // Closing writes the trailer through the callback, so the vector is complete only after this
    // call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// GifMakeMapObject accepts only sizes that are powers of two, so the five colours in use are
// padded to eight. ColourOf lists the same five as decoded pixels and must stay in step.
const std::vector<GifColorType> Colours = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0}, {0, 255, 0},
                                           {0, 0, 255}, {0, 0, 0},       {0, 0, 0},   {0, 0, 0}};

constexpr TColor32 K = 0xFF000000, W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
constexpr TColor32 ColourOf[] = {K, W, R, G, B};

TEST(GifTest, FirstFrameWithItsOffsetTransparencyAndColourTable) {
    struct Case {
        const char* name;
        Bytes file;
        int width, height;
        std::vector<TColor32> expected;
    };
    // An interlaced 1 x 10 column whose rows are all different shows the row order.
    Bytes column;
    for (int i = 0; i < 10; ++i) column.push_back(uint8_t(i % 5));
    std::vector<TColor32> columnColours;
    for (int i = 0; i < 10; ++i) columnColours.push_back(ColourOf[i % 5]);
    // In the offset case index 2 is transparent, so of the pixels 2, 3, 4, 2 placed at (1,1) only
    // green at (2,1) and blue at (1,2) appear; all else stays 0. The second frame is solid white
    // and would show at once if it were drawn. Of the overhanging 3 x 3 frame only its first pixel
    // falls on the 2 x 2 screen.
    const Case cases[] = {
        {"plain",
         GifFile(3, 2, Colours, {{0, 0, 3, 2, false, -1, {}, {1, 2, 3, 4, 0, 1}}}),
         3,
         2,
         {W, R, G, B, K, W}},
        {"offset frame, transparent index, only the first frame",
         GifFile(
             4, 3, Colours,
             {{1, 1, 2, 2, false, 2, {}, {2, 3, 4, 2}}, {0, 0, 4, 3, false, -1, {}, Bytes(12, 1)}}),
         4,
         3,
         {0, 0, 0, 0, 0, 0, G, 0, 0, B, 0, 0}},
        {"local colour table",
         GifFile(2, 1, {},
                 {{0, 0, 2, 1, false, -1, {{9, 8, 7}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}, {1, 0}}}),
         2,
         1,
         {0xFF010203, 0xFF090807}},
        {"frame overhanging the screen",
         GifFile(2, 2, Colours, {{1, 1, 3, 3, false, -1, {}, Bytes(9, 3)}}),
         2,
         2,
         {0, 0, 0, G}},
        {"interlaced", GifFile(1, 10, Colours, {{0, 0, 1, 10, true, -1, {}, column}}), 1, 10,
         columnColours},
        {"screen size 0: the frame's size",
         GifFile(0, 0, Colours, {{0, 0, 2, 1, false, -1, {}, {4, 1}}}),
         2,
         1,
         {B, W}},
    };
    for (const Case& c : cases) {
        const TBitmap32 b = DecodeGif(c.file);
        // The sizes are asserted, not just expected, because the comparison below reads width x
        // height pixels from Bits().
        ASSERT_EQ(b.Width(), c.width) << c.name;
        ASSERT_EQ(b.Height(), c.height) << c.name;
        EXPECT_EQ(std::vector<TColor32>(b.Bits(), b.Bits() + c.width * c.height), c.expected)
            << c.name;
    }
}

TEST(GifTest, DamagedFilesRaiseImageErrors) {
    const Bytes good = GifFile(8, 8, Colours, {{0, 0, 8, 8, false, -1, {}, Bytes(64, 2)}});
    Bytes noMap = GifFile(2, 2, {}, {{0, 0, 2, 2, false, -1, {}, Bytes(4, 0)}});
    Bytes huge = good;
    // Bytes 6 to 9 follow the six-byte signature and hold the screen width and height, low byte
    // first.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // 65535 x 65535 screen
    // Keeps the 13 bytes of signature and screen descriptor and the 24 of the colour table, then
    // adds the trailer, so the file ends properly without any picture.
    Bytes noPicture(good.begin(), good.begin() + 13 + 3 * 8);
    noPicture.push_back(0x3B);
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a GIF", Bytes(40, 'G')},
        {"no colour table", noMap},
        {"screen too large", huge},
        {"no picture", noPicture},
    };
    for (const Case& c : cases) EXPECT_THROW((void)DecodeGif(c.file), EImageError) << c.name;
    // Cut anywhere before its last data block, the file fails; cut after the picture's data
    // it still decodes.
    const TBitmap32 full = DecodeGif(good);
    // The file ends with a zero block terminator and the trailer byte, so losing one or two bytes
    // leaves the picture data whole. A cut that decodes must give the full picture and lack at
    // most three bytes; EImageError is accepted at every length.
    for (size_t n = 0; n < good.size(); ++n) {
        try {
            const TBitmap32 b = DecodeGif(Bytes(good.begin(), good.begin() + long(n)));
            EXPECT_TRUE(b.SamePixels(full)) << n;
            EXPECT_GE(n, good.size() - 3) << n;
        } catch (const EImageError&) {
        }
    }
}

}  // namespace
}  // namespace jigsaw
