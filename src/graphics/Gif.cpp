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

struct TGifSource {
    std::span<const uint8_t> Data;
    size_t Position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), source->Data.size() - source->Position);
    if (n > 0) std::memcpy(buffer, source->Data.data() + source->Position, n);
    source->Position += n;
    return int(n);
}

struct TGifCloser {
    void operator()(GifFileType* gif) const {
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

}  // namespace

TBitmap32 DecodeGif(std::span<const uint8_t> data) {
    TGifSource source{data, 0};
    int error = 0;
    std::unique_ptr<GifFileType, TGifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif) FailCode(error);
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) FailCode(gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) FailCode(gif->Error);
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                    transparent = gcb.TransparentColor;
            }
            while (block != nullptr)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) FailCode(gif->Error);
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record == TERMINATE_RECORD_TYPE) Fail("the file holds no picture");
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) FailCode(gif->Error);

    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr) Fail("the picture has no colour table");
    const int frameW = desc.Width, frameH = desc.Height;
    if (frameW <= 0 || frameH <= 0) Fail("bad picture size");
    int screenW = gif->SWidth, screenH = gif->SHeight;
    if (screenW <= 0 || screenH <= 0) screenW = frameW, screenH = frameH;
    if (!PlausibleBitmapSize(screenW, screenH, data.size(), kGifPixelsPerByte))
        Fail("picture too large: " + std::to_string(screenW) + " x " + std::to_string(screenH));

    std::vector<TColor32> colours(256, clBlack32);
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        colours[size_t(i)] = Color32(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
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
        for (int pass = 0; pass < 4; ++pass)
            for (int row = start[pass]; row < frameH; row += step[pass]) {
                if (DGifGetLine(gif.get(), line.data(), frameW) == GIF_ERROR) FailCode(gif->Error);
                store(row);
            }
    } else {
        // Rows below the screen cannot show; the rest of the file is not needed.
        const long long lastShown = std::min<long long>(frameH, (long long)screenH - desc.Top);
        for (int row = 0; row < lastShown; ++row) {
            if (DGifGetLine(gif.get(), line.data(), frameW) == GIF_ERROR) FailCode(gif->Error);
            store(row);
        }
    }
    return bitmap;
}

}  // namespace jigsaw
