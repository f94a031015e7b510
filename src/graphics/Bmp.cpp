#include "graphics/Bmp.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "graphics/ImageError.h"

namespace jigsaw {

namespace {

// Codes as they stand in the header's 32-bit compression field, so the numbers must not change; 4
// and 5 end in the unsupported case of ReadHeader.
enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

[[noreturn]] void Fail(const std::string& what) {
    throw EImageError("Bitmap error: " + what);
}

// Assembles the value byte by byte, low byte first, so the result depends neither on the host's
// byte order nor on alignment.
uint16_t U16(std::span<const uint8_t> d, size_t at) {
    if (at + 2 > d.size()) Fail("file is truncated");
    return uint16_t(d[at] | d[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> d, size_t at) {
    if (at + 4 > d.size()) Fail("file is truncated");
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
           uint32_t(d[at + 3]) << 24;
}

// One channel of a bit-field pixel, scaled to 0..255.
struct TField {
    uint32_t Mask = 0;
    int Shift = 0;
    // Largest value the channel holds once shifted down: mask 0x7C00 gives Shift 10 and Max 31.
    uint32_t Max = 0;

    explicit TField(uint32_t mask = 0) : Mask(mask) {
        // A zero mask means the channel is missing. Max stays 0, so Get has to test the mask
        // before it divides.
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Max = mask >> Shift;
    }
    [[nodiscard]] uint32_t Get(uint32_t pixel, uint32_t absent) const {
        if (Mask == 0) return absent;
        // A mask may be up to 32 bits wide, so v * 255 needs 64 bits. Adding Max / 2 rounds to
        // nearest: v = 16 with Max 31 gives (4080 + 15) / 31 = 132.
        const uint64_t v = (pixel & Mask) >> Shift;
        return uint32_t((v * 255 + Max / 2) / Max);
    }
};

struct THeader {
    bool Core = false;  // the 12-byte header of the oldest files
    // 64-bit, so that negating a height of -2147483648 or multiplying the two sides cannot
    // overflow.
    int64_t Width = 0, Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = BI_RGB;
    uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    // Set by the bit-field compression codes; an alpha mask found in a plain 32-bit file leaves it
    // false.
    bool HasMasks = false;
    std::vector<TColor32> Palette;
};

// Reads the fields of the info header that starts at `at`; returns where it ends, with the
// masks that follow a 40-byte one.
size_t ReadInfoHeader(std::span<const uint8_t> d, size_t at, THeader& h) {
    const uint32_t size = U32(d, at);
    if (size < 12 || size > d.size() - at) Fail("bad header size");
    h.Core = size == 12;
    const bool core = h.Core;
    if (core) {
        h.Width = U16(d, at + 4);
        h.Height = U16(d, at + 6);
        h.Bits = U16(d, at + 10);
    } else {
        if (size < 40) Fail("bad header size");
        h.Width = int32_t(U32(d, at + 4));
        h.Height = int32_t(U32(d, at + 8));
        h.Bits = U16(d, at + 14);
        h.Compression = U32(d, at + 16);
    }
    if (h.Height < 0) {
        h.TopDown = true;
        h.Height = -h.Height;
    }
    size_t end = at + size;
    if (!core && (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS)) {
        // The masks sit inside the later headers and right after a 40-byte one.
        const int count = h.Compression == BI_ALPHABITFIELDS ? 4 : (size >= 56 ? 4 : 3);
        const size_t maskAt = at + 40;
        for (int i = 0; i < count; ++i) h.Masks[i] = U32(d, maskAt + 4 * size_t(i));
        if (size == 40) end += 4 * size_t(count);
        h.HasMasks = true;
    } else if (!core && size >= 56 && h.Compression == BI_RGB && h.Bits == 32) {
        // A plain 32-bit file may still declare an alpha mask in a version 3+ header.
        h.Masks[3] = U32(d, at + 52);
    }
    return end;
}

// Refuses a header whose picture this decoder cannot or must not make.
void CheckHeader(const THeader& h, size_t fileSize) {
    if (h.Width <= 0 || h.Height <= 0) Fail("bad picture size");
    if (h.Width > MaxBitmapSide || h.Height > MaxBitmapSide || h.Width * h.Height > MaxBitmapPixels)
        Fail("picture too large: " + std::to_string(h.Width) + " x " + std::to_string(h.Height));
    switch (h.Bits) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            Fail("unsupported bit depth " + std::to_string(h.Bits));
    }
    switch (h.Compression) {
        case BI_RGB:
            break;
        case BI_RLE8:
            if (h.Bits != 8) Fail("RLE8 needs 8 bits");
            break;
        case BI_RLE4:
            if (h.Bits != 4) Fail("RLE4 needs 4 bits");
            break;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS:
            if (h.Bits != 16 && h.Bits != 32) Fail("bit fields need 16 or 32 bits");
            break;
        default:
            Fail("unsupported compression " + std::to_string(h.Compression));
    }
    if ((h.Compression == BI_RLE8 || h.Compression == BI_RLE4) && h.TopDown)
        Fail("compressed bitmaps cannot be top-down");
    // Uncompressed pixel data is checked against the file's length below; run-length data can
    // claim any size in a few bytes, so it must be plausible for the file's length first.
    if ((h.Compression == BI_RLE8 || h.Compression == BI_RLE4) &&
        !PlausibleBitmapSize(h.Width, h.Height, fileSize, kRlePixelsPerByte))
        Fail("picture too large for its data: " + std::to_string(h.Width) + " x " +
             std::to_string(h.Height));
}

// Reads the colour table that starts at `end`, after the info header at `at`; returns where it
// ends.
size_t ReadPalette(std::span<const uint8_t> d, size_t at, size_t end, size_t pixelOffset,
                   THeader& h) {
    const bool core = h.Core;
    uint32_t count = core ? 0 : U32(d, at + 32);
    const uint32_t full = 1u << h.Bits;
    if (count == 0 || count > full) count = full;
    const size_t entry = core ? 3 : 4;
    // A colour table cut short by the pixel data is read as far as it goes.
    const size_t limit = pixelOffset > end && pixelOffset <= d.size() ? pixelOffset : d.size();
    const size_t available = end <= limit ? (limit - end) / entry : 0;
    if (available == 0) Fail("colour table is missing");
    count = uint32_t(std::min<size_t>(count, available));
    h.Palette.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = &d[end + i * entry];
        h.Palette[i] = Color32(p[2], p[1], p[0]);
    }
    end += count * entry;
    return end;
}

// Reads the info header and colour table that start at `at`; returns where the colour
// table ends.
size_t ReadHeader(std::span<const uint8_t> d, size_t at, size_t pixelOffset, THeader& h) {
    size_t end = ReadInfoHeader(d, at, h);
    CheckHeader(h, d.size());
    if (h.Bits <= 8) end = ReadPalette(d, at, end, pixelOffset, h);
    return end;
}

// The table may be shorter than the depth allows, so pixel indices from both decoders are checked
// here.
TColor32 FromPalette(const THeader& h, uint32_t index) {
    return index < h.Palette.size() ? h.Palette[index] : clBlack32;
}

// Bytes from one row to the next, rounded up to a multiple of 4: 5 pixels at 24 bits are 120 bits,
// and (120 + 31) / 32 * 4 = 16.
size_t Stride(const THeader& h) {
    return ((size_t(h.Width) * size_t(h.Bits) + 31) / 32) * 4;
}

// Uncompressed rows must all be there; the last row need not carry its padding.
void CheckRowBytes(std::span<const uint8_t> d, size_t at, const THeader& h) {
    // For 5 x 2 pixels at 24 bits this is 16 + 15 = 31 bytes, one less than two full strides.
    const size_t needed =
        Stride(h) * size_t(h.Height - 1) + (size_t(h.Width) * size_t(h.Bits) + 7) / 8;
    // Testing at first keeps the subtraction from wrapping.
    if (at > d.size() || d.size() - at < needed) Fail("pixel data is truncated");
}

void DecodeRows(std::span<const uint8_t> d, size_t at, const THeader& h, TBitmap32& out) {
    const int w = int(h.Width), hh = int(h.Height);
    const size_t stride = Stride(h);
    const bool fields = h.HasMasks || h.Bits == 16 || h.Masks[3] != 0;
    uint32_t masks[4] = {h.Masks[0], h.Masks[1], h.Masks[2], h.Masks[3]};
    // 16-bit files without masks use 5 bits per channel with the top bit unused.
    if (!h.HasMasks && h.Bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    } else if (!h.HasMasks && h.Bits == 32) {
        // masks[3] is left alone, so an alpha mask taken from a longer header still applies.
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    }
    const TField r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
    for (int row = 0; row < hh; ++row) {
        // There is no bounds check in this loop; it relies on CheckRowBytes having been called
        // with the same at and header.
        const uint8_t* src = &d[at + stride * size_t(row)];
        TColor32* dst = out.ScanLine(h.TopDown ? row : hh - 1 - row);
        switch (h.Bits) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / h.Bits;
                const uint32_t mask = (1u << h.Bits) - 1;
                for (int x = 0; x < w; ++x) {
                    // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4
                    // and x = 1 by 0.
                    const int shift = 8 - h.Bits * (x % perByte + 1);
                    dst[x] = FromPalette(h, (src[x / perByte] >> shift) & mask);
                }
                break;
            }
            case 16:
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = uint32_t(src[2 * x] | src[2 * x + 1] << 8);
                    dst[x] = Color32(uint8_t(r.Get(p, 0)), uint8_t(g.Get(p, 0)),
                                     uint8_t(b.Get(p, 0)), uint8_t(a.Get(p, 255)));
                }
                break;
            case 24:
                for (int x = 0; x < w; ++x)
                    dst[x] = Color32(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 32:
                if (!fields) {
                    for (int x = 0; x < w; ++x)
                        dst[x] = Color32(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                } else {
                    for (int x = 0; x < w; ++x) {
                        uint32_t p;
                        std::memcpy(&p, src + 4 * x, 4);
                        dst[x] = Color32(uint8_t(r.Get(p, 0)), uint8_t(g.Get(p, 0)),
                                         uint8_t(b.Get(p, 0)), uint8_t(a.Get(p, 255)));
                    }
                }
                break;
        }
    }
}

// Run-length data: pairs (count, colour) or an escape 0 followed by 0 (end of line), 1 (end
// of bitmap), 2 dx dy (skip) or n >= 3 (n literal indices, padded to a 16-bit boundary).
// Rows run bottom-up; writes that fall outside the bitmap are dropped.
void DecodeRle(std::span<const uint8_t> d, size_t at, const THeader& h, TBitmap32& out) {
    // Skips and early end markers leave pixels unwritten, so the background has to be laid down
    // first.
    out.Clear(clBlack32);
    const int w = int(h.Width), hh = int(h.Height);
    const bool four = h.Compression == BI_RLE4;
    int64_t x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](uint32_t index) {
        // x advances even when the write is dropped, which keeps later pixels of the row in their
        // right columns.
        if (x < w && y < hh) out.SetPixel(int(x), int(hh - 1 - y), FromPalette(h, index));
        ++x;
    };
    size_t p = at;
    auto next = [&]() -> uint8_t {
        if (p >= d.size()) Fail("pixel data is truncated");
        return d[p++];
    };
    while (true) {
        if (y >= hh) return;  // every row written; a missing end marker does no harm
        const uint8_t count = next();
        const uint8_t value = next();
        if (count > 0) {
            // Stopping at the right edge loses nothing, since x goes back only at an end-of-line
            // escape. For RLE4 the two halves of value alternate: count 5 with 0x12 gives 1, 2, 1,
            // 2, 1.
            for (int i = 0; i < count && x < w; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        switch (value) {
            case 0:
                x = 0, ++y;
                break;
            case 1:
                return;
            case 2:
                // The comma operator guarantees that dx is read before dy.
                x += next(), y += next();
                break;
            default: {
                // RLE4 packs two indices per byte: 5 indices take 3 bytes, and with the padding
                // byte p moves on by 4.
                const size_t bytes = four ? (value + 1u) / 2 : value;
                if (p + bytes > d.size()) Fail("pixel data is truncated");
                for (int i = 0; i < value; ++i) {
                    const uint8_t v = d[p + (four ? size_t(i) / 2 : size_t(i))];
                    put(four ? (i % 2 == 0 ? v >> 4 : v & 0x0F) : v);
                }
                // The padding byte may lie past the end of the data; the next read then fails in
                // next().
                p += bytes + (bytes & 1);
                break;
            }
        }
    }
}

}  // namespace

TSize ReadBmpSize(std::span<const uint8_t> data) {
    // 14 bytes of file header plus the smallest info header, so the reads of the signature and the
    // pixel offset are in range.
    if (data.size() < 14 + 12 || data[0] != 'B' || data[1] != 'M') Fail("not a bitmap file");
    THeader h;
    (void)ReadHeader(data, 14, U32(data, 10), h);
    return {int(h.Width), int(h.Height)};
}

TSize CheckedBmpSize(std::span<const uint8_t> data) {
    if (data.size() < 14 + 12 || data[0] != 'B' || data[1] != 'M') Fail("not a bitmap file");
    const uint32_t offset = U32(data, 10);
    THeader h;
    const size_t tableEnd = ReadHeader(data, 14, offset, h);
    const size_t pixels = offset >= tableEnd && offset < data.size() ? offset : tableEnd;
    if (h.Compression != BI_RLE8 && h.Compression != BI_RLE4) CheckRowBytes(data, pixels, h);
    return {int(h.Width), int(h.Height)};
}

TBitmap32 DecodeBmp(std::span<const uint8_t> data) {
    if (data.size() < 14 + 12 || data[0] != 'B' || data[1] != 'M') Fail("not a bitmap file");
    const uint32_t offset = U32(data, 10);
    THeader h;
    const size_t tableEnd = ReadHeader(data, 14, offset, h);
    // Some writers leave the pixel offset 0 or point it into the headers; the pixels then
    // follow the colour table.
    const size_t pixels = offset >= tableEnd && offset < data.size() ? offset : tableEnd;
    const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
    if (!rle) CheckRowBytes(data, pixels, h);  // before the pixels are allocated
    // A run-length picture's size was weighed against the file length in ReadHeader, so both paths
    // reach this allocation with a checked size.
    TBitmap32 bitmap(int(h.Width), int(h.Height));
    if (rle)
        DecodeRle(data, pixels, h, bitmap);
    else
        DecodeRows(data, pixels, h, bitmap);
    return bitmap;
}

std::vector<uint8_t> EncodeBmp24(const TBitmap32& bitmap) {
    const uint32_t w = uint32_t(bitmap.Width()), h = uint32_t(bitmap.Height());
    // Rounds the row up to 4 bytes: a width of 5 gives (15 + 3) & ~3 = 16.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * h;
    // The zero fill supplies the row padding and the header fields that are not written below.
    std::vector<uint8_t> out(54 + size_t(imageSize), 0);
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A positive height declares bottom-up rows, which the loop below must match by taking source
    // rows from the last to the first.
    put32(22, h);
    put16(26, 1);
    put16(28, 24);
    put32(30, BI_RGB);
    put32(34, imageSize);
    for (uint32_t row = 0; row < h; ++row) {
        const TColor32* src = bitmap.ScanLine(int(h - 1 - row));
        uint8_t* dst = &out[54 + size_t(row) * stride];
        for (uint32_t x = 0; x < w; ++x) {
            dst[3 * x] = BlueComponent(src[x]);
            dst[3 * x + 1] = GreenComponent(src[x]);
            dst[3 * x + 2] = RedComponent(src[x]);
        }
    }
    return out;
}

}  // namespace jigsaw
