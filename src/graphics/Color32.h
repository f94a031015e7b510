#pragma once

#include <cstdint>

namespace jigsaw {

// A 32-bit colour 0xAARRGGBB. In memory on a little-endian machine its bytes are B, G, R, A,
// which is also the byte order of a 32-bit Windows bitmap row.
using TColor32 = uint32_t;

inline constexpr TColor32 clBlack32 = 0xFF000000;
inline constexpr TColor32 clWhite32 = 0xFFFFFFFF;

[[nodiscard]] constexpr TColor32 Color32(uint8_t r, uint8_t g, uint8_t b,
                                         uint8_t a = 255) noexcept {
    return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}
[[nodiscard]] constexpr uint8_t AlphaComponent(TColor32 c) noexcept {
    return uint8_t(c >> 24);
}
[[nodiscard]] constexpr uint8_t RedComponent(TColor32 c) noexcept {
    return uint8_t(c >> 16);
}
[[nodiscard]] constexpr uint8_t GreenComponent(TColor32 c) noexcept {
    return uint8_t(c >> 8);
}
[[nodiscard]] constexpr uint8_t BlueComponent(TColor32 c) noexcept {
    return uint8_t(c);
}
[[nodiscard]] constexpr TColor32 SetAlpha(TColor32 c, uint8_t a) noexcept {
    return (c & 0x00FFFFFF) | (TColor32(a) << 24);
}

// x / 255 rounded to the nearest integer, exact for 0 <= x <= 255 * 255. An odd divisor never
// produces a tie, so there is no rounding rule to choose.
[[nodiscard]] constexpr uint32_t Div255(uint32_t x) noexcept {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The ordinary blend of colour F with opacity `alpha` (0..255) over the pixel B. Every colour
// channel becomes round((F * alpha + B * (255 - alpha)) / 255), so alpha 0 leaves B exactly as
// it was and alpha 255 gives F's colour exactly. The alpha channel composes as "over":
// round(alpha + Ba * (255 - alpha) / 255), so an opaque background stays opaque and a
// transparent one takes the drawn opacity.
[[nodiscard]] constexpr TColor32 BlendColorAlpha(TColor32 f, TColor32 b, uint32_t alpha) noexcept {
    // All four channels at once, one per 16-bit lane of a 64-bit word: no lane exceeds
    // 255 * 255 + 255, so nothing carries between lanes and each lane gets exactly the
    // rounded quotient above. The alpha lane uses the same formula with F's alpha taken as
    // 255, since round((255 * alpha + y) / 255) = alpha + round(y / 255).
    constexpr uint64_t lanes = 0x00FF00FF00FF00FFull;
    auto spread = [](uint64_t c) {
        return (c & 0xFF) | ((c & 0xFF00) << 8) | ((c & 0xFF0000) << 16) | ((c & 0xFF000000) << 24);
    };
    const uint64_t fl = spread(f | 0xFF000000u), bl = spread(b);
    uint64_t x = fl * alpha + bl * (255 - alpha) + 0x0080008000800080ull;
    x = ((x + ((x >> 8) & lanes)) >> 8) & lanes;
    return TColor32((x & 0xFF) | ((x >> 8) & 0xFF00) | ((x >> 16) & 0xFF0000) |
                    ((x >> 24) & 0xFF000000));
}

// F blended over B with F's own alpha.
[[nodiscard]] constexpr TColor32 BlendColor(TColor32 f, TColor32 b) noexcept {
    return BlendColorAlpha(f, b, f >> 24);
}

// F blended over B with F's alpha scaled by a master alpha M (0..255): the opacity used is
// round(Fa * M / 255).
[[nodiscard]] constexpr TColor32 BlendColorMaster(TColor32 f, TColor32 b, uint32_t m) noexcept {
    return BlendColorAlpha(f, b, Div255((f >> 24) * m));
}

}  // namespace jigsaw
