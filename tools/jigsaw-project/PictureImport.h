#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jigsaw::tool {

// Pictures are stored no larger than this on their long side. The player fits a puzzle into a
// play area 640 pixels across, so this leaves room for a screen of four times the density and
// for the solution window, while a phone's 8000 x 6000 photo shrinks from 48 to under 5 million
// pixels.
inline constexpr int kMaxStoredPictureSide = 2560;
// The quality of the JPEG files made from other formats or from scaled pictures: high enough that
// the re-encoding shows no artefacts.
inline constexpr int kStoredJpegQuality = 90;

enum class TKeepJpeg {
    // A JPEG is stored as it is, however large (what the maker gave is kept: `pack`).
    Always,
    // A JPEG is stored as it is unless it is larger than the limit or its EXIF data turns it
    // (which the player's decoder would not do): `new`.
    WhenItFits,
};

// A picture as the project stores it: a JPEG file that the player's decoder reads.
struct TStoredPicture {
    std::vector<uint8_t> Jpeg;
    int Width = 0;
    int Height = 0;
    int SourceWidth = 0;
    int SourceHeight = 0;
    std::string SourceFormat;  // "JPEG", "PNG", ... as Qt names the format, upper case
    bool Converted = false;    // re-encoded rather than kept
    // What was done, for the maker: "kept as it is", "converted from PNG",
    // "scaled down from 8000 x 6000 and stored as JPEG at quality 90".
    [[nodiscard]] std::string Account() const;
};

// Reads a picture file of any format Qt reads (JPEG, PNG, BMP, GIF, WebP and TIFF with Qt's
// image format plugins), turned upright by its EXIF orientation, and answers it as a JPEG no
// larger than kMaxStoredPictureSide on either side. Transparent pixels are laid over white.
// A file that is no picture, is damaged, or claims more pixels than the player's limits raises
// std::runtime_error naming `fileName`.
[[nodiscard]] TStoredPicture StorePicture(std::span<const uint8_t> bytes,
                                          const std::string& fileName, TKeepJpeg keep);

}  // namespace jigsaw::tool
