#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "engine/BoardCodes.h"

namespace jigsaw {

// Window style codes of the project and of its skins. Only a skinned skin shapes the window.
enum TWindowStyleCode : uint16_t {
    wsDefault = 15,
    wsSkinned = 19,
    wsOfficeXP = 20,
    wsStripes = 21,
    wsFullScreen = 49,
};

// A window skin (psSkin; the length is the exact payload size, 42 + bitmap + 4 x buttons).
struct TSkinRec {
    uint32_t ID = 0;
    uint16_t WindowStyle = wsDefault;
    std::vector<uint8_t> Bitmap;  // a Windows bitmap file; empty for none
    uint32_t Reserved1 = 0;
    std::vector<uint32_t> ButtonIDs;
    // The play field's rectangle in the client area; used only when width and height are both
    // nonzero.
    int32_t FieldLeft = 0;
    int32_t FieldTop = 0;
    int32_t FieldWidth = 0;
    int32_t FieldHeight = 0;
    int32_t Reserved2 = 0;
    uint32_t Reserved3 = 0;  // not a skip count: nothing is skipped after it

    // Reads from the length field on, overwriting every field, the identifier included.
    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

// The command of a skin's image button: the program's command numbers 1 to 10 (opening a
// document, 11, takes a text no button carries) and the play aids 12 to 26. Any other code
// leaves the button without action.
enum TSkinButtonCommand : int32_t {
    sbOpenSavedGame = 1,
    sbSaveGame = 2,
    sbExit = 3,
    sbHelpContents = 4,
    sbAbout = 5,
    sbShowSolution = 6,
    sbAutoSolve = 7,
    sbSound = 8,
    sbSelectSkin = 9,
    sbOnePieceSolve = 10,
};

// An image button of a skin (psButton). Each picture is raw 32-bit ARGB pixels, Width x Height
// of them row by row, or empty when absent. On the wire the pressed picture precedes the fourth,
// and the length counts 16 bytes more than the payload.
struct TSkinButtonRec {
    uint32_t ID = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    std::vector<uint8_t> Normal;
    std::vector<uint8_t> Hover;
    std::vector<uint8_t> Fourth;  // not used by the player; written back
    std::vector<uint8_t> Pressed;
    int32_t Width = 0;
    int32_t Height = 0;
    // One stored number in two numberings: a skin's image button reads it as a
    // TSkinButtonCommand, the play field's own buttons as a TBoardButtonCommand. Kept as
    // stored; SkinCommand and BoardCommand read it.
    int32_t Command = 0;
    int32_t Reserved = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;

    // The command as a skin's image button issues it, or none for a code outside 1 to 10 and
    // 12 to 26.
    [[nodiscard]] std::optional<TSkinButtonCommand> SkinCommand() const noexcept;
    // The command in the play field's numbering. A code outside 0 to 5 is handed on as it is,
    // for the play field to ignore.
    [[nodiscard]] TBoardButtonCommand BoardCommand() const noexcept {
        return static_cast<TBoardButtonCommand>(Command);
    }
};

// The skin command that does what a board button's command does (on the board "about" is 3
// and "help" 4, on a skin the other way round); none for a code outside 0 to 5.
[[nodiscard]] constexpr std::optional<TSkinButtonCommand> SkinCommandOf(
    TBoardButtonCommand command) noexcept {
    switch (command) {
        case bcOpenGame:
            return sbOpenSavedGame;
        case bcSaveGame:
            return sbSaveGame;
        case bcExit:
            return sbExit;
        case bcAbout:
            return sbAbout;
        case bcHelp:
            return sbHelpContents;
        case bcShowPicture:
            return sbShowSolution;
        default:
            return std::nullopt;
    }
}

// Font style bits.
enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The screen resolution fonts are sized for: a size in points becomes a height in pixels at
// this many pixels per inch.
inline constexpr int32_t kFontPixelsPerInch = 96;

// The height in pixels a font takes when it is given a size in points: the size x 96 / 72,
// rounded to the nearest with halves away from zero, negated (a negative height measures the
// characters without their leading). A size of 9 gives -12.
[[nodiscard]] int32_t FontHeightOfSize(int32_t size) noexcept;

// The font of a clock display.
struct TFontRec {
    std::string Name;
    int32_t Height = 0;
    int32_t Size = 0;
    uint8_t Style = 0;
    uint32_t Color = 0;
};

// A text area of a skin where the clock is shown (psClockDisplay; the length is the exact
// payload size, 51 + font name + data). Reading gives the font its stored height and then its
// stored size, so the size decides the height it has, and is written with, from then on.
struct TClockDisplayRec {
    uint32_t ID = 0;
    uint32_t SkinID = 0;
    std::vector<uint8_t> Data;  // not used by the player; written back
    TFontRec Font;
    bool Transparent = false;  // drawn over the skin's picture instead of a plain Color area
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    uint32_t Color = 0;
    uint8_t Reserved = 0;

    void Read(TMemoryStream& stream);
    void Write(TMemoryStream& stream) const;
};

}  // namespace jigsaw
