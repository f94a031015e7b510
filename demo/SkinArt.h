#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

namespace jigsaw::demo {

// The skinned demo's window pictures, their buttons and the banners, painted from fixed seeds.
// A skin picture is black wherever the window is not: the player shapes the window by every
// pixel that is not exactly black, so no pixel inside the outline is.

constexpr int ButtonSide = 40;
constexpr int BannerWidth = 468;
constexpr int BannerHeight = 60;
// The puzzle pictures of the skinned demo, smaller than the main demo's, to fit the skins.
constexpr int SmallPictureWidth = 512;
constexpr int SmallPictureHeight = 384;

enum TButtonState { bsNormal, bsHover, bsPressed };

struct TSkinButtonPlace {
    const char* Name;  // names the files of its pictures
    int Command;       // the game's command number
    QPoint TopLeft;
};

// Where everything lies on a skin: the window's size, the play area, the clock display, the
// banners' place and the buttons. The manifest repeats these numbers.
struct TSkinLayout {
    const char* Name;
    QSize Size;
    QRect Field;
    QRect Clock;
    QPoint Banner;
    std::array<TSkinButtonPlace, 5> Buttons;
};

[[nodiscard]] const TSkinLayout& WalnutLayout();
[[nodiscard]] const TSkinLayout& SeaGlassLayout();

// A dark wooden board with jigsaw knobs on three sides.
[[nodiscard]] QImage PaintWalnutSkin();
// A rounded pane of frosted sea glass.
[[nodiscard]] QImage PaintSeaGlassSkin();
// One of a skin's buttons in one state, over the skin's own picture under it.
[[nodiscard]] QImage PaintSkinButton(const QImage& skin, const TSkinLayout& layout, int index,
                                     TButtonState state);
// A small jigsaw piece centred on `centre`, `size` across, with knobs on its right and bottom.
[[nodiscard]] QPainterPath PieceShape(QPointF centre, double size);

// A picture as the raw pixel block a skin button stores: 0xAARRGGBB words, least significant
// byte first, row by row from the top.
[[nodiscard]] std::vector<std::uint8_t> PixelBlock(const QImage& picture);

// The two banners, BannerWidth x BannerHeight; they need a QGuiApplication for their text.
[[nodiscard]] QImage PaintPuzzlesBanner();
[[nodiscard]] QImage PaintMakersBanner();

}  // namespace jigsaw::demo
