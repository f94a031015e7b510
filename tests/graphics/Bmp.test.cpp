#include "graphics/Bmp.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <string>
#include <vector>

#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A bitmap file assembled field by field, as the Windows headers lay them out: the 14-byte
// file header, an info header of headerSize bytes (12 for the core header), then `extra`
// (bit masks or colour table) and the pixel bytes.
struct TBmpLayout {
    uint32_t HeaderSize = 40;
    int32_t Width = 3, Height = 2;
    uint16_t Bits = 24;
    uint32_t Compression = 0;
    uint32_t ColorsUsed = 0;
    std::vector<uint32_t> HeaderMasks = {};  // r, g, b, a inside a header of 56 bytes or more
    Bytes Extra = {};
    Bytes Pixels = {};
};

Bytes BmpFile(const TBmpLayout& s) {
    Bytes info;
    Put32(info, s.HeaderSize);
    if (s.HeaderSize == 12) {
        Put16(info, uint32_t(s.Width)), Put16(info, uint32_t(s.Height));
        Put16(info, 1), Put16(info, s.Bits);
    } else {
        Put32(info, uint32_t(s.Width)), Put32(info, uint32_t(s.Height));
        Put16(info, 1), Put16(info, s.Bits);
        Put32(info, s.Compression), Put32(info, uint32_t(s.Pixels.size()));
        Put32(info, 2835), Put32(info, 2835), Put32(info, s.ColorsUsed), Put32(info, 0);
        for (uint32_t m : s.HeaderMasks) Put32(info, m);
        info.resize(s.HeaderSize, 0);
    }
    Bytes f{'B', 'M'};
    const uint32_t offset = uint32_t(14 + info.size() + s.Extra.size());
    Put32(f, uint32_t(offset + s.Pixels.size()));
    Put32(f, 0);
    Put32(f, offset);
    f.insert(f.end(), info.begin(), info.end());
    f.insert(f.end(), s.Extra.begin(), s.Extra.end());
    f.insert(f.end(), s.Pixels.begin(), s.Pixels.end());
    return f;
}

// The colour table used below: black, white, red, green, blue, grey as B, G, R, 0.
const Bytes Palette4 = {0, 0,   0, 0, 255, 255, 255, 0, 0,   0,   255, 0,
                        0, 255, 0, 0, 255, 0,   0,   0, 128, 128, 128, 0};
Bytes Palette3() {
    Bytes p;
    for (size_t i = 0; i < Palette4.size(); i += 4)
        p.insert(p.end(), &Palette4[i], &Palette4[i + 3]);
    return p;
}
Bytes Masks(std::initializer_list<uint32_t> masks) {
    Bytes b;
    for (uint32_t m : masks) Put32(b, m);
    return b;
}

constexpr TColor32 R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000,
                   Y = 0xFF808080;

struct TBmpCase {
    const char* name;
    TBmpLayout layout;
    std::vector<TColor32> expected;  // top row first
    bool qtAgrees;                   // also compared with QtGui's reader
};

std::vector<TBmpCase> GoodCases() {
    // The 3 x 2 picture red, green, blue over white, black, grey in every layout.
    const std::vector<TColor32> picture = {R, G, B, W, K, Y};
    const Bytes rows24 = {255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0,   // bottom row
                          0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0};  // top row
    Bytes top24(rows24.begin() + 12, rows24.end());
    top24.insert(top24.end(), rows24.begin(), rows24.begin() + 12);
    const Bytes rows32 = {255, 255, 255, 0, 0, 0,   0, 0, 128, 128, 128, 0,
                          0,   0,   255, 0, 0, 255, 0, 0, 255, 0,   0,   0};
    // 0x80 alpha in the top row, opaque below, as a 32-bit file with an alpha mask holds it.
    const Bytes rowsAlpha = {255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255,
                             0,   0,   255, 128, 0, 255, 0, 128, 255, 0,   0,   128};
    // 5-5-5: white 7FFF, black 0, grey 10000 10000 10000 = 4210, red 7C00, green 03E0, blue 1F.
    const Bytes rows555 = {0xFF, 0x7F, 0,    0,    0x10, 0x42, 0, 0,
                           0x00, 0x7C, 0xE0, 0x03, 0x1F, 0,    0, 0};
    // 5-6-5: white FFFF, black 0, grey 8410, red F800, green 07E0, blue 1F.
    const Bytes rows565 = {0xFF, 0xFF, 0,    0,    0x10, 0x84, 0, 0,
                           0x00, 0xF8, 0xE0, 0x07, 0x1F, 0,    0, 0};
    const Bytes rows8 = {1, 0, 5, 0, 2, 3, 4, 0};
    const Bytes rows4 = {0x10, 0x50, 0, 0, 0x23, 0x40, 0, 0};
    // Grey 0x80 read through 5 bits is 16/31 of 255 = 131.6 -> 132 (0x84). Fields are scaled
    // so that their maximum is 255; QtGui shifts them instead (31 -> 248), so these cases are
    // not compared with it.
    const TColor32 y5 = 0xFF848484, y6g = 0xFF848284;
    std::vector<TBmpCase> cases = {
        {"24 bits", {.Pixels = rows24}, picture, true},
        {"24 bits top-down", {.Height = -2, .Pixels = top24}, picture, true},
        {"32 bits, fourth byte unused", {.Bits = 32, .Pixels = rows32}, picture, true},
        {"32 bits, alpha mask in a version 5 header",
         {.HeaderSize = 124,
          .Bits = 32,
          .Compression = 3,
          .HeaderMasks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
          .Pixels = rowsAlpha},
         {0x80FF0000, 0x8000FF00, 0x800000FF, W, K, Y},
         false},
        {"32 bits, bit fields after a 40-byte header",
         {.Bits = 32, .Compression = 3, .Extra = Masks({0xFF0000, 0xFF00, 0xFF}), .Pixels = rows32},
         picture,
         true},
        {"16 bits 5-5-5", {.Bits = 16, .Pixels = rows555}, {R, G, B, W, K, y5}, false},
        {"16 bits 5-6-5 bit fields",
         {.Bits = 16, .Compression = 3, .Extra = Masks({0xF800, 0x07E0, 0x1F}), .Pixels = rows565},
         {R, G, B, W, K, y6g},
         false},
        {"8 bits", {.Bits = 8, .ColorsUsed = 6, .Extra = Palette4, .Pixels = rows8}, picture, true},
        {"4 bits", {.Bits = 4, .ColorsUsed = 6, .Extra = Palette4, .Pixels = rows4}, picture, true},
        {"1 bit",
         {.Bits = 1,
          .ColorsUsed = 2,
          .Extra = Bytes(Palette4.begin(), Palette4.begin() + 8),
          .Pixels = {0x60, 0, 0, 0, 0xA0, 0, 0, 0}},
         {W, K, W, K, W, W},
         true},
        {"8 bits, core header",
         {.HeaderSize = 12, .Bits = 8, .Extra = Palette3(), .Pixels = rows8},
         picture,
         false},  // a 6-entry table in a core header: Qt expects all 256
        {"RLE8: runs, absolute run, end of line and of bitmap",
         {.Bits = 8,
          .Compression = 1,
          .ColorsUsed = 6,
          .Extra = Palette4,
          .Pixels = {2, 1, 1, 5, 0, 0, 0, 3, 2, 3, 4, 0, 0, 0, 0, 1}},
         {R, G, B, W, W, Y},
         true},
        {"RLE4: a skip leaves black, runs alternate two colours",
         {.Bits = 4,
          .Compression = 2,
          .ColorsUsed = 6,
          .Extra = Palette4,
          .Pixels = {3, 0x21, 0, 0, 0, 2, 1, 0, 2, 0x34, 0, 1}},
         {K, G, B, R, W, R},
         false},
        {"RLE8 ending early: the rest is black",
         {.Bits = 8, .Compression = 1, .ColorsUsed = 6, .Extra = Palette4, .Pixels = {1, 2, 0, 1}},
         {K, K, K, R, K, K},
         false},
        {"colour index beyond the table",
         {.Bits = 8,
          .ColorsUsed = 2,
          .Extra = Bytes(Palette4.begin(), Palette4.begin() + 8),
          .Pixels = {1, 0, 9, 0, 0, 1, 1, 0}},
         {K, W, W, W, K, K},
         false},
    };
    return cases;
}

TEST(BmpTest, ReadsEveryLayout) {
    for (const TBmpCase& c : GoodCases()) {
        const Bytes file = BmpFile(c.layout);
        const TBitmap32 b = DecodeBmp(file);
        ASSERT_EQ(b.Width(), 3) << c.name;
        ASSERT_EQ(b.Height(), 2) << c.name;
        const std::vector<TColor32> got(b.Bits(), b.Bits() + 6);
        EXPECT_EQ(got, c.expected) << c.name;
        if (c.qtAgrees) {
            QImage q = QImage::fromData(
                QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())),
                "BMP");
            ASSERT_FALSE(q.isNull()) << c.name;
            q.convertTo(QImage::Format_ARGB32);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(q.pixel(i % 3, i / 3), got[size_t(i)]) << c.name << " pixel " << i;
        }
    }
}

TEST(BmpTest, WritesTwentyFourBitFilesThatReadBack) {
    TBitmap32 b(5, 3);  // 15 bytes a row, padded to 16
    for (int i = 0; i < 15; ++i) b.Bits()[i] = 0x80000000u | uint32_t(i * 0x0F1E2D);
    const Bytes file = EncodeBmp24(b);
    ASSERT_EQ(file.size(), 54u + 16 * 3);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 2), (Bytes{'B', 'M'}));
    EXPECT_EQ(file[28], 24);
    // Bottom-up: the file's first row is the bitmap's last, stored B, G, R.
    EXPECT_EQ(file[54], BlueComponent(b.Pixel(0, 2)));
    EXPECT_EQ(file[56], RedComponent(b.Pixel(0, 2)));
    const TBitmap32 back = DecodeBmp(file);
    ASSERT_EQ(back.Width(), 5);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(back.Bits()[i], b.Bits()[i] | 0xFF000000u);
    const QImage q = QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())), "BMP");
    EXPECT_EQ(q.width(), 5);
    EXPECT_EQ(q.pixel(4, 2), b.Pixel(4, 2) | 0xFF000000u);
    EXPECT_EQ(EncodeBmp24(TBitmap32()).size(), 54u);
}

TEST(BmpTest, DamagedFilesRaiseImageErrors) {
    const Bytes rows24(24, 7);
    struct Case {
        const char* name;
        Bytes file;
    };
    auto with = [](TBmpLayout s, auto change) {
        change(s);
        return BmpFile(s);
    };
    const TBmpLayout base{.Pixels = rows24};
    std::vector<Case> cases = {
        {"empty", {}},
        {"not BM", Bytes(60, 'X')},
        {"header size too small", with(base, [](TBmpLayout& s) { s.HeaderSize = 20; })},
        {"3 bits", with(base, [](TBmpLayout& s) { s.Bits = 3; })},
        {"0 bits", with(base, [](TBmpLayout& s) { s.Bits = 0; })},
        {"JPEG inside", with(base, [](TBmpLayout& s) { s.Compression = 4; })},
        {"RLE8 with 24 bits", with(base, [](TBmpLayout& s) { s.Compression = 1; })},
        {"RLE top-down", with(base,
                              [](TBmpLayout& s) {
                                  s.Bits = 8, s.Compression = 1, s.Height = -2, s.Extra = Palette4,
                                  s.ColorsUsed = 6;
                              })},
        {"width 0", with(base, [](TBmpLayout& s) { s.Width = 0; })},
        {"height 0", with(base, [](TBmpLayout& s) { s.Height = 0; })},
        {"most negative height", with(base, [](TBmpLayout& s) { s.Height = INT32_MIN; })},
        {"width 40000", with(base, [](TBmpLayout& s) { s.Width = 40000; })},
        {"20000 x 20000", with(base, [](TBmpLayout& s) { s.Width = s.Height = 20000; })},
        {"rows missing", with(base, [](TBmpLayout& s) { s.Height = 3000; })},
        {"colour table missing", with(base, [](TBmpLayout& s) { s.Bits = 8, s.Pixels.clear(); })},
        {"RLE running out",
         with(base,
              [](TBmpLayout& s) {
                  s.Bits = 8, s.Compression = 1, s.Extra = Palette4, s.ColorsUsed = 6;
                  s.Pixels = {3, 1, 0, 0, 0, 9, 1, 2};  // absolute run of 9 with 2 bytes
              })},
        {"RLE without end", with(base,
                                 [](TBmpLayout& s) {
                                     s.Bits = 4, s.Compression = 2, s.Extra = Palette4,
                                     s.ColorsUsed = 6;
                                     s.Pixels = {3, 0x12, 0, 0};
                                 })},
    };
    for (const Case& c : cases) EXPECT_THROW((void)DecodeBmp(c.file), EImageError) << c.name;
}

TEST(BmpTest, EveryTruncationFailsOrGivesTheSamePicture) {
    // Cutting a good file anywhere either raises EImageError or, when only padding or the
    // end marker went missing, still gives the full picture.
    for (const TBmpCase& c : GoodCases()) {
        const Bytes file = BmpFile(c.layout);
        const TBitmap32 full = DecodeBmp(file);
        for (size_t n = 0; n < file.size(); ++n) {
            try {
                const TBitmap32 b = DecodeBmp(Bytes(file.begin(), file.begin() + long(n)));
                EXPECT_TRUE(b.SamePixels(full)) << c.name << " cut at " << n;
            } catch (const EImageError&) {
            }
        }
    }
}

}  // namespace
}  // namespace jigsaw
