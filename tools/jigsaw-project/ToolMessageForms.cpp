#include "ToolMessageForms.h"

#include <QtGlobal>

namespace jigsaw::tool {
namespace {

constexpr TToolMessageForm kForms[] = {
    // The program's own.
    {QT_TRANSLATE_NOOP("Tool", "unknown command: %1")},
    {QT_TRANSLATE_NOOP("Tool", "usage: jigsaw-project %1"), "1"},
    {QT_TRANSLATE_NOOP("Tool", "note: %1"), "1"},

    // Mistakes in the command line.
    {QT_TRANSLATE_NOOP("Tool", "%1 needs a value")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be a number")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be an integer")},
    {QT_TRANSLATE_NOOP("Tool", "%1 is required")},
    {QT_TRANSLATE_NOOP("Tool", "%1 is out of range")},
    {QT_TRANSLATE_NOOP("Tool", "unknown option %1")},
    {QT_TRANSLATE_NOOP("Tool", "--pieces needs 2 <= MIN <= MAX <= %1")},
    {QT_TRANSLATE_NOOP("Tool", "PICTURE is required")},
    {QT_TRANSLATE_NOOP("Tool", "--turn must be 0, 1, 2 or 3")},
    {QT_TRANSLATE_NOOP("Tool", "the picture must be at least 1 x 1 pixels")},
    {QT_TRANSLATE_NOOP("Tool", "give either --scale or --range")},
    {QT_TRANSLATE_NOOP("Tool", "--scale must be greater than 0 and at most 1000")},
    {QT_TRANSLATE_NOOP("Tool", "--range needs MIN and MAX")},
    {QT_TRANSLATE_NOOP("Tool", "embed takes a player, a project and -o OUT")},
    {QT_TRANSLATE_NOOP("Tool", "extract takes a file and -o OUT")},
    {QT_TRANSLATE_NOOP("Tool", "inspect takes one file")},
    {QT_TRANSLATE_NOOP("Tool", "give one FILE")},
    {QT_TRANSLATE_NOOP("Tool", "scores takes one file")},
    {QT_TRANSLATE_NOOP("Tool", "unpack takes a file and a folder")},
    {QT_TRANSLATE_NOOP("Tool", "pack takes a manifest and -o OUT")},
    {QT_TRANSLATE_NOOP("Tool", "--difficulty must be easy, normal or hard")},
    {QT_TRANSLATE_NOOP("Tool", "--pieces must be MIN-MAX, e.g. 100-200")},
    {QT_TRANSLATE_NOOP("Tool", "--sound EVENT must be click, turn, snap, win, lose or quit")},
    {QT_TRANSLATE_NOOP("Tool", "--name follows the picture it names")},
    {QT_TRANSLATE_NOOP("Tool", "--background-style must be top-left, centred, tiled or stretched")},
    {QT_TRANSLATE_NOOP("Tool", "--sound takes EVENT=FILE")},
    {QT_TRANSLATE_NOOP("Tool", "--time-trial takes 1 to 359999 seconds")},
    {QT_TRANSLATE_NOOP("Tool", "--order must be choose, sequence or random")},
    {QT_TRANSLATE_NOOP("Tool", "give at least one PICTURE")},
    {QT_TRANSLATE_NOOP("Tool", "at most 65535 pictures")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 holds files already; give --force to write over the ones unpack "
                       "writes, or choose an empty or new folder")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: the output is one of the inputs; it is not written over, "
                       "choose another output")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: the output is the input %2; it is not written over, choose "
                       "another output")},

    // Files that cannot be used.
    {QT_TRANSLATE_NOOP("Tool", "%1: not a WAV, MIDI, MP3 or WMA file")},
    {QT_TRANSLATE_NOOP("Tool", "--embed: no player (jigsaw) beside this tool; give --player PATH")},
    {QT_TRANSLATE_NOOP("Tool", "%1 holds no embedded project")},
    {QT_TRANSLATE_NOOP("Tool", "%1: not a program; the player (jigsaw) is an ELF executable")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: not a picture in a format this tool reads (JPEG, PNG, BMP, "
                       "GIF, WebP, TIFF)")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: the picture is %2 x %3 pixels, more than any picture can have")},
    {QT_TRANSLATE_NOOP("Tool", "it is no hall-of-fame file: it does not begin with \"HGSC\"")},
    {QT_TRANSLATE_NOOP("Tool", "The hall of fame %1 cannot be read (%2)."), "2"},
    {QT_TRANSLATE_NOOP("Tool", "%1: an MP3 file the player cannot play: %2"), "2"},
    {QT_TRANSLATE_NOOP("Tool", "%1: a WMA file the player cannot play: %2"), "2"},
    {QT_TRANSLATE_NOOP("Tool", "%1: a MIDI file the player cannot play: %2"), "2"},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: a wave file the player cannot play (%2): %3; the tool converts 24- "
                       "and 32-bit PCM and floating-point sound to 16-bit PCM, mono or stereo, at "
                       "4000 to 192000 Hz"),
     "23"},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: a wave file the player cannot play: %2; the tool converts 24- and "
                       "32-bit PCM and floating-point sound to 16-bit PCM, mono or stereo, at "
                       "4000 to 192000 Hz"),
     "2"},

    // What the player's own readers and writers say of files and projects.
    {QT_TRANSLATE_NOOP("Tool", "Cannot open file %1")},
    {QT_TRANSLATE_NOOP("Tool", "Cannot create file %1")},
    {QT_TRANSLATE_NOOP("Tool", "Cannot write file %1")},
    {QT_TRANSLATE_NOOP("Tool", "Stream read error")},
    {QT_TRANSLATE_NOOP("Tool", "Text cannot be stored in the Windows-1252 code page: %1")},
    {QT_TRANSLATE_NOOP("Tool", "in section %1 (%2) at offset %3 of the stream")},
    {QT_TRANSLATE_NOOP("Tool", "in section %1 (%2) at offset %3 of the inflated body")},
    {QT_TRANSLATE_NOOP("Tool", "in picture %1 \"%2\"")},
    {QT_TRANSLATE_NOOP("Tool", "Invalid data.")},
    {QT_TRANSLATE_NOOP("Tool", "Error reading header.")},
    {QT_TRANSLATE_NOOP("Tool", "Unknown picture format")},
    {QT_TRANSLATE_NOOP("Tool", "cannot open %1")},
    {QT_TRANSLATE_NOOP("Tool", "Bitmap error: %1"), "1"},
    {QT_TRANSLATE_NOOP("Tool", "JPEG error: %1"), "1"},
    {QT_TRANSLATE_NOOP("Tool", "PNG error: %1"), "1"},
    {QT_TRANSLATE_NOOP("Tool", "GIF error: %1"), "1"},
    {QT_TRANSLATE_NOOP("Tool", "not a bitmap file")},
    {QT_TRANSLATE_NOOP("Tool", "file is truncated")},
    {QT_TRANSLATE_NOOP("Tool", "pixel data is truncated")},
    {QT_TRANSLATE_NOOP("Tool", "Picture too large: %1 x %2")},
    {QT_TRANSLATE_NOOP("Tool", "picture too large: %1 x %2")},
    {QT_TRANSLATE_NOOP("Tool", "The wave file's format is damaged")},
    {QT_TRANSLATE_NOOP("Tool", "Unsupported wave format: only 8 and 16 bit PCM can be played")},
    {QT_TRANSLATE_NOOP("Tool", "Unsupported wave format: only mono and stereo can be played")},
    {QT_TRANSLATE_NOOP("Tool", "Unsupported wave format: the sample rate is out of range")},
    {QT_TRANSLATE_NOOP("Tool", "The wave file has no format chunk")},
    {QT_TRANSLATE_NOOP("Tool", "The wave file has no sound data")},
    {QT_TRANSLATE_NOOP("Tool", "The MIDI file is damaged")},
    {QT_TRANSLATE_NOOP("Tool", "The MP3 data holds no MPEG audio")},
    {QT_TRANSLATE_NOOP("Tool", "The WMA file cannot be played")},
    // A saved game's one word, and what failed and where.
    {QT_TRANSLATE_NOOP("Tool", "Error")},
    {QT_TRANSLATE_NOOP("Tool",
                       "at offset %1 of the file: no saved game (the magic number %2 is missing)")},
    {QT_TRANSLATE_NOOP("Tool",
                       "at offset %1 of the file: version %2; saved games are of versions 1 to 4")},
    {QT_TRANSLATE_NOOP("Tool", "at offset %1 of the file: a grid of %2 x %3 pieces")},
    {QT_TRANSLATE_NOOP("Tool",
                       "at offset %1 of the file: the %2 x %3 grid's %4 piece records take %5 "
                       "bytes, and the file holds %6 more")},
    {QT_TRANSLATE_NOOP("Tool", "in the header at offset %1 of the file: the file ends there")},
    {QT_TRANSLATE_NOOP("Tool",
                       "in the picture after the pieces at offset %1 of the file: the file ends "
                       "there")},
    {QT_TRANSLATE_NOOP("Tool", "in the header at offset %1 of the file: %2"), "2"},
    {QT_TRANSLATE_NOOP("Tool", "in the picture after the pieces at offset %1 of the file: %2"),
     "2"},

    // A manifest's mistakes, after the key they are at.
    {QT_TRANSLATE_NOOP("Tool", "%1: unknown key (did you mean %2?)")},
    {QT_TRANSLATE_NOOP("Tool", "%1: unknown key")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must be true or false")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must be a string")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must be an array of identifiers")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must hold identifiers from 0 to 4294967295")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must name a file")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must be an integer")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must lie between %2 and %3")},
    {QT_TRANSLATE_NOOP("Tool", "%1: must be an object")},
    {QT_TRANSLATE_NOOP("Tool", "%1: no banner has the identifier %2")},
    {QT_TRANSLATE_NOOP("Tool", "Menus: menus may be nested at most 64 levels deep")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be true or false")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be a string")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be an array")},
    {QT_TRANSLATE_NOOP("Tool", "%1 must be an object")},
    {QT_TRANSLATE_NOOP("Tool", "JSON error at line %1, column %2: %3"), "3"},
    {QT_TRANSLATE_NOOP("Tool", "JSON error: %1 is given twice")},
    {QT_TRANSLATE_NOOP("Tool", "JSON error: %1 is nested too deeply")},
    {QT_TRANSLATE_NOOP("Tool",
                       "Pictures: no picture is given; the player would say \"Project doesn't "
                       "contain any bitmap.\"")},
    {QT_TRANSLATE_NOOP("Tool",
                       "Pictures: none of the pictures is a puzzle picture (an ID from 0 to "
                       "65535), so the player would offer none")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: the player would refuse the project with \"%2\": the pictures of the "
                       "banners up to this one take more than the %3 pixels the player decodes "
                       "for one project"),
     "2"},
    {QT_TRANSLATE_NOOP("Tool", "%1: the player would refuse the project with \"%2\": %3"), "23"},
    {QT_TRANSLATE_NOOP("Tool", "the player would refuse the project with \"%1\": %2"), "12"},
    {QT_TRANSLATE_NOOP("Tool", "the player would refuse the project with \"%1\""), "1"},
    // Why the player refuses a project when it sets a game up.
    {QT_TRANSLATE_NOOP("Tool", "the skin shows more than %1 buttons")},
    {QT_TRANSLATE_NOOP("Tool", "the skin shows more than %1 clock displays")},
    {QT_TRANSLATE_NOOP("Tool",
                       "a %1 x %2 button: the skin's buttons take more than the %3 pixels of "
                       "pictures a skin may have")},
    {QT_TRANSLATE_NOOP("Tool",
                       "a %1 x %2 clock display: the skin's clock displays take more than the %3 "
                       "pixels a skin may have")},
    {QT_TRANSLATE_NOOP("Tool",
                       "a play area of %1 x %2 pixels, more than a play field can have (%3 a "
                       "side, %4 in all)")},
    {QT_TRANSLATE_NOOP("Tool",
                       "a play area at (%1, %2), further than %3 pixels from the window's corner")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 is no picture order (0 the player chooses, 1 in sequence, 2 at random), "
                       "so no picture is ever played")},
    // The player's own words for a project it refuses, as it shows them.
    {QT_TRANSLATE_NOOP("Tool", "Project doesn't contain valid data.")},
    {QT_TRANSLATE_NOOP("Tool", "Project doesn't contain any bitmap.")},
    // After the place the load failed at, when the limit cut the body off.
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: its body of %2 inflates to more than the player's limit of %3 for a "
                       "body of that size (any body %4, a larger one %5 times its compressed "
                       "size, %6 at most)"),
     "1"},
    {QT_TRANSLATE_NOOP("Tool", "the project")},
    {QT_TRANSLATE_NOOP("Tool",
                       "its body of %1 inflates to more than the player's limit of %2 for a body "
                       "of that size (any body %3, a larger one %4 times its compressed size, %5 "
                       "at most)")},
    {QT_TRANSLATE_NOOP("Tool",
                       "the saved-game slot holds %1 piece states, too few for its %2 x %3 grid")},
    {QT_TRANSLATE_NOOP("Tool",
                       "the saved-game slot's %1 x %2 grid costs more than a game may with the "
                       "cells of %3 (docs/manifest.md, \"What a grid may cost\")")},

    // Notes on what was done, and on what the player will make of a project; the difficulty a
    // picture plays at is named in them as in the JSON.
    {QT_TRANSLATE_NOOP("Tool", "Easy")},
    {QT_TRANSLATE_NOOP("Tool", "Normal")},
    {QT_TRANSLATE_NOOP("Tool", "Hard")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 scaled down from %2 to %3, converted from %4, stored as JPEG at "
                       "quality %5")},
    {QT_TRANSLATE_NOOP("Tool", "%1 scaled down from %2 to %3, stored as JPEG at quality %4")},
    {QT_TRANSLATE_NOOP("Tool", "%1 turned upright, stored as JPEG at quality %2")},
    {QT_TRANSLATE_NOOP("Tool", "%1 converted from %2, stored as JPEG at quality %3")},
    {QT_TRANSLATE_NOOP("Tool", "%1 kept as it is")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 converted from %2 to a Windows bitmap, its transparent areas "
                       "black (outside the window)")},
    {QT_TRANSLATE_NOOP("Tool", "%1: converted from %2 to 16-bit PCM, which the player plays"), "2"},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: not checked, as the player's decoder module cannot be loaded "
                       "here (%2)"),
     "2"},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit PCM, %2 channel, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit PCM, %2 channels, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit floating point, %2 channel, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit floating point, %2 channels, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit PCM, extensible, %2 channel, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit PCM, extensible, %2 channels, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit floating point, extensible, %2 channel, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "%1-bit floating point, extensible, %2 channels, %3 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "format %1 (%2 bits), %3 channel, %4 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "format %1 (%2 bits), %3 channels, %4 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "format %1 (%2 bits), extensible, %3 channel, %4 Hz")},
    {QT_TRANSLATE_NOOP("Tool", "format %1 (%2 bits), extensible, %3 channels, %4 Hz")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty normal (%3) or hard (%4), or "
                       "--pieces MIN-MAX, after it gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty normal (%3) or hard (%4), after it "
                       "gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty normal (%3), or --pieces MIN-MAX, "
                       "after it gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty normal (%3), after it gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty hard (%3), or --pieces MIN-MAX, "
                       "after it gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --difficulty hard (%3), after it gives more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays Easy, %2 pieces; --pieces MIN-MAX (up to %3), after it gives "
                       "more")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays with pieces of %2 pixels at 100 %, under %3 even at %4 %; fewer "
                       "pieces (a smaller --pieces MAX) give larger ones")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 gives at most %2 pieces at %3 x %4 pixels, fewer than --pieces %5-%6 "
                       "asks; a larger picture gives more")},
    {QT_TRANSLATE_NOOP("Tool", "--embed: %1 held a project already; the new one replaces it")},
    {QT_TRANSLATE_NOOP("Tool", "%1 held a project already; the new project replaces it")},
    {QT_TRANSLATE_NOOP("Tool",
                       "--embed: the project's %1 sounds play only with the player's decoder "
                       "module %2 beside the game: copy %3 into %4 (without it the game says so "
                       "and plays without them)")},
    {QT_TRANSLATE_NOOP("Tool",
                       "the project's %1 sounds play only with the player's decoder module %2 "
                       "beside the game: copy %3 into %4 (without it the game says so and plays "
                       "without them)")},
    {QT_TRANSLATE_NOOP("Tool", "menu item \"%1\" opens \"%2\", which the player refuses: it %3"),
     "3"},
    {QT_TRANSLATE_NOOP("Tool", "banner %1 opens \"%2\", which the player refuses: it %3"), "3"},
    // Why the player refuses to open a document, as its session says.
    {QT_TRANSLATE_NOOP("Tool", "is a program, a script or a launcher (%1)")},
    {QT_TRANSLATE_NOOP("Tool", "does not exist")},
    {QT_TRANSLATE_NOOP("Tool", "is a folder, not a document")},
    {QT_TRANSLATE_NOOP("Tool", "is executable")},
    {QT_TRANSLATE_NOOP("Tool", "is not an address")},
    {QT_TRANSLATE_NOOP("Tool",
                       "is an address of a kind the game does not open (only web and mail "
                       "addresses)")},
    {QT_TRANSLATE_NOOP("Tool", "is a file of another computer")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 is beyond the largest size factor, %2; the player cuts at %3 "
                       "(docs/manifest.md, \"What a grid may cost\")")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 is below the smallest size factor, %2; the player cuts at %3 "
                       "(docs/manifest.md, \"What a grid may cost\")")},
    {QT_TRANSLATE_NOOP("Tool",
                       "DefaultDifficulty %1 is beyond the largest size factor, %2: where no "
                       "range decides, the player cuts at %3 and the game enters no hall-of-fame "
                       "table")},
    {QT_TRANSLATE_NOOP("Tool",
                       "Menus: not given; the standard menu bar and popup menu were added")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: %2 x %3 pixels, more than play needs; `new` stores pictures at most "
                       "%4 pixels on the long side")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1 plays %2, %3 pieces; PieceRanges, or PresetRangeMin and PresetRangeMax, "
                       "give more (docs/manifest.md, \"How the piece count follows\")"),
     "2"},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: PieceRanges holds no range for it, so the player cuts it at size "
                       "factor 1 into %2 pieces and keeps the previous game's difficulty")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: %2 bytes, but a %3 x %4 button's picture takes %5 (4 bytes a pixel); "
                       "what is missing shows black")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: %2 bytes, but a %3 x %4 button's picture takes %5 (4 bytes a pixel); "
                       "the rest is not used")},
    {QT_TRANSLATE_NOOP("Tool",
                       "WindowStyle: 19 dresses the window in the skin at SkinIndex, but there is "
                       "no skin; the window shows without frame, menu bar and status bar, and "
                       "without a skin")},
    {QT_TRANSLATE_NOOP("Tool",
                       "WindowStyle: 19 dresses the window in the skin at SkinIndex, but %1 has "
                       "WindowStyle %2; the window shows without frame, menu bar and status bar, "
                       "and without a skin")},
    {QT_TRANSLATE_NOOP("Tool", "%1: no button has the ID %2")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: the play area (%2, %3, %4 x %5) reaches beyond the %6 x %7 picture of "
                       "the skin; what lies beyond is cut off")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: %2 is no command a button runs (1 to 10, 12 to 26); the button does "
                       "nothing")},
    {QT_TRANSLATE_NOOP("Tool", "%1: no skin has the ID %2; the clock is never shown")},
    {QT_TRANSLATE_NOOP("Tool",
                       "%1: 0, and the size decides the font's height, so FontHeight %2 is not "
                       "used and the clock shows in the desktop's own size; give FontSize in "
                       "points instead")},
    {QT_TRANSLATE_NOOP("Tool",
                       "Banners: a skinned window shows only the banners of its skin's "
                       "BannerContainers, and no container belongs to %1 (ID %2); the banners are "
                       "never shown")},
    {QT_TRANSLATE_NOOP("Tool", "%1: no skin has the ID %2; its banners are never shown")},

    // Texts that carry the reason of another, each part translated on its own.
    {QT_TRANSLATE_NOOP("Tool", "%1\n%2"), "12"},
    {QT_TRANSLATE_NOOP("Tool", "%1: %2"), "2"},
};

}  // namespace

std::span<const TToolMessageForm> ToolMessageForms() {
    return kForms;
}

}  // namespace jigsaw::tool
