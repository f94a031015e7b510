/*
 * Computes a synthetic photograph pixel by pixel and passes it through the JPEG codec. Each
 * accessor does this on its first call and then returns the same static object, so callers should
 * fetch it once before timing.
 */
#include "BenchPicture.h"

#include <cmath>

#include "graphics/Jpeg.h"

namespace jigsaw::bench {

namespace {

TBitmap32 Photo(int w, int h) {
    TBitmap32 b(w, h);
    uint32_t noise = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525 + 1013904223;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int n = int(noise >> 28) - 8;
            const double d = std::hypot(x - w / 2.0, y - h / 2.0);
            const int r = int(128 + 100 * std::sin(x / 37.0)) + n;
            const int g = int(128 + 100 * std::cos(y / 23.0 + d / 50.0)) + n;
            const int bl = ((x / 40 + y / 40) % 2 ? 200 : 60) + n;
            auto c = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            b.SetPixel(x, y, Color32(c(r), c(g), c(bl)));
        }
    return b;
}

}  // namespace

const std::vector<uint8_t>& BenchJpeg() {
    static const std::vector<uint8_t> jpeg = EncodeJpeg(Photo(640, 480));
    return jpeg;
}

const TBitmap32& BenchPicture1600() {
    static const TBitmap32 picture = DecodeJpeg(EncodeJpeg(Photo(1600, 1200)));
    return picture;
}

}  // namespace jigsaw::bench
