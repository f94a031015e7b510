/*
 * Picks a decoder from the leading bytes of the data, not from a file name, and raises EImageError
 * when no signature matches.
 */
#include "graphics/ImageCodecs.h"

#include <cstring>

#include "graphics/Bmp.h"
#include "graphics/Gif.h"
#include "graphics/ImageError.h"
#include "graphics/Jpeg.h"
#include "graphics/Png.h"

namespace jigsaw {

TImageFormat SniffImageFormat(std::span<const uint8_t> d) noexcept {
    // The length is tested first, so short or empty data fails to match without being read past
    // its end.
    auto starts = [&](const char* magic, size_t n) {
        return d.size() >= n && std::memcmp(d.data(), magic, n) == 0;
    };
    if (starts("\xFF\xD8\xFF", 3)) return ifJPEG;
    // Two bytes are a weak match; DecodeBmp still checks the headers.
    if (starts("BM", 2)) return ifBMP;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return ifGIF;
    if (starts("\x89PNG\r\n\x1A\n", 8)) return ifPNG;
    return ifUnknown;
}

TBitmap32 DecodeImage(std::span<const uint8_t> data) {
    switch (SniffImageFormat(data)) {
        case ifJPEG:
            return DecodeJpeg(data);
        case ifBMP:
            return DecodeBmp(data);
        case ifGIF:
            return DecodeGif(data);
        case ifPNG:
            return DecodePng(data);
        case ifUnknown:
            break;
    }
    throw EImageError("Unknown picture format");
}

}  // namespace jigsaw
