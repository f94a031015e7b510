/*
 * Decodes the first picture of a GIF through giflib, which pulls its bytes from memory by way of a
 * callback. OpenFirstPicture walks the records up to the first image descriptor and leaves the
 * file open there, with the transparent index and result size noted. ReadGifSize stops at that
 * point, while DecodeGif goes on to fetch lines from the same handle, in the order the file stores
 * them. giflib errors and the checks made here both end in an EImageError, and the handle is
 * closed as the stack unwinds.
 */
#include "graphics/Gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ImageError.h"

namespace jigsaw {

namespace {

// Read cursor over the caller's bytes, which are not copied and must outlive it. Position stays at
// or below Data.size(), so the subtraction in ReadFromMemory cannot wrap.
struct TGifSource {
    std::span<const uint8_t> Data;
    size_t Position = 0;
};

// Near the end this hands over fewer bytes than asked, and 0 once the data is used up; giflib
// treats a short count as a read error.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), source->Data.size() - source->Position);
    if (n > 0) std::memcpy(buffer, source->Data.data() + source->Position, n);
    source->Position += n;
    return int(n);
}

struct TGifCloser {
    void operator()(GifFileType* gif) const {
        // The close result is dropped, as a deleter that runs during unwinding must not throw.
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void Fail(const std::string& what) {
    throw EImageError("GIF error: " + what);
}
[[noreturn]] void FailCode(int code) {
    const char* text = GifErrorString(code);
    Fail(text ? text : "unknown error");
}

// An open file stopped at its first picture's descriptor, with the size the result takes.
struct TFirstPicture {
    // giflib holds a pointer to this member, so the struct must stay in place while Gif is open.
    // Being declared before Gif, it is destroyed after it.
    TGifSource Source;
    std::unique_ptr<GifFileType, TGifCloser> Gif;
    int Transparent = NO_TRANSPARENT_COLOR;
    int ScreenW = 0, ScreenH = 0;
};

void OpenFirstPicture(std::span<const uint8_t> data, TFirstPicture& first) {
    first.Source = {data, 0};
    int error = 0;
    first.Gif.reset(DGifOpen(&first.Source, ReadFromMemory, &error));
    if (!first.Gif) FailCode(error);
    GifFileType* gif = first.Gif.get();
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) FailCode(gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) FailCode(gif->Error);
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
                GraphicsControlBlock gcb;
                // block[0] is the byte count and the data follow it. A later control block before
                // the picture replaces the value of an earlier one.
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                    first.Transparent = gcb.TransparentColor;
            }
            // The remaining sub-blocks must be read up to the null block before the next record
            // can be fetched.
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) FailCode(gif->Error);
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record == TERMINATE_RECORD_TYPE) Fail("the file holds no picture");
    if (DGifGetImageDesc(gif) == GIF_ERROR) FailCode(gif->Error);
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0) Fail("bad picture size");
    first.ScreenW = gif->SWidth, first.ScreenH = gif->SHeight;
    if (first.ScreenW <= 0 || first.ScreenH <= 0)
        first.ScreenW = desc.Width, first.ScreenH = desc.Height;
}

}  // namespace

TSize ReadGifSize(std::span<const uint8_t> data) {
    TFirstPicture first;
    OpenFirstPicture(data, first);
    return {first.ScreenW, first.ScreenH};
}

TBitmap32 DecodeGif(std::span<const uint8_t> data) {
    TFirstPicture first;
    OpenFirstPicture(data, first);
    GifFileType* gif = first.Gif.get();
    const int transparent = first.Transparent;
    const GifImageDesc& desc = gif->Image;
    // The picture's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr) Fail("the picture has no colour table");
    const int frameW = desc.Width, frameH = desc.Height;
    const int screenW = first.ScreenW, screenH = first.ScreenH;
    // Tested before the bitmap is allocated, as a tiny file can declare a huge screen.
    if (!PlausibleBitmapSize(screenW, screenH, data.size(), kGifPixelsPerByte))
        Fail("picture too large: " + std::to_string(screenW) + " x " + std::to_string(screenH));

    // 256 entries cover each value of a one-byte pixel, so store needs no index check; entries the
    // file's table lacks stay black.
    std::vector<TColor32> colours(256, clBlack32);
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        colours[size_t(i)] = Color32(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    // Must follow the copy above, which would otherwise put the file's colour back.
    if (transparent >= 0 && transparent < 256) colours[size_t(transparent)] = 0;

    TBitmap32 bitmap(screenW, screenH);
    std::vector<GifPixelType> line(static_cast<size_t>(frameW));
    auto store = [&](int row) {
        const long long y = (long long)desc.Top + row;
        if (y < 0 || y >= screenH) return;
        TColor32* out = bitmap.ScanLine(int(y));
        for (int x = 0; x < frameW; ++x) {
            const long long sx = (long long)desc.Left + x;
            if (sx >= 0 && sx < screenW) out[sx] = colours[line[size_t(x)]];
        }
    };
    if (desc.Interlace) {
        // Four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every
        // 2nd from 1.
        static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        // A height of 10 arrives as rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Rows off the
        // screen are still read, since visible ones may come after them.
        for (int pass = 0; pass < 4; ++pass)
            for (int row = start[pass]; row < frameH; row += step[pass]) {
                if (DGifGetLine(gif, line.data(), frameW) == GIF_ERROR) FailCode(gif->Error);
                store(row);
            }
    } else {
        // Rows below the screen cannot show; the rest of the file is not needed.
        const long long lastShown = std::min<long long>(frameH, (long long)screenH - desc.Top);
        // With a screen height of 100, Top 90 and 20 picture rows, 10 are read; a picture that
        // starts below the screen reads none.
        for (int row = 0; row < lastShown; ++row) {
            if (DGifGetLine(gif, line.data(), frameW) == GIF_ERROR) FailCode(gif->Error);
            store(row);
        }
    }
    return bitmap;
}

}  // namespace jigsaw
