#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

#include "graphics/Bitmap32.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

// A colour as projects store it: 0x00BBGGRR, or one of the desktop's colours by its index
// with the top bit set (0x8000000F is the face of a button), shown in the classic scheme.
[[nodiscard]] QColor ColorFromWinColor(uint32_t color);

// A project font as Qt draws it. A negative height is the height of the characters, a
// positive one that of the line; 0 leaves the desktop's size.
[[nodiscard]] QFont FontOf(const TFontRec& font);

// One clock display of the skin on show: where it lies on the background, and the background
// it is drawn over, 4 pixels wider and higher than the display (the project's values stay).
struct TClockDisplay {
    uint32_t ID = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TBitmap32 Background;
    QFont Font;
    QColor FontColor;
};

// The clock displays of the skin on show.
class TClockDisplays {
  public:
    // The displays of `skin` in project order, their backgrounds taken from `picture` (the
    // window's background) where they are transparent and filled with their colour otherwise.
    // More than `mostDisplays`, or backgrounds of more than `pixelBudget` pixels together, raise
    // EImageError "Invalid data.".
    void Create(const TJigsawProject2& project, const TSkinRec& skin, const TBitmap32& picture,
                size_t mostDisplays, int64_t pixelBudget);
    void Clear() noexcept { FItems.clear(); }
    [[nodiscard]] const std::vector<TClockDisplay>& Items() const noexcept { return FItems; }
    [[nodiscard]] bool Empty() const noexcept { return FItems.empty(); }

    // Draws every display onto `target`: its background at its place, then `text` in its font
    // and colour, centred as `measured` would be.
    void Draw(TBitmap32& target, const QString& text, const QString& measured) const;

  private:
    std::vector<TClockDisplay> FItems;
};

}  // namespace jigsaw
