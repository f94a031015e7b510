#pragma once

#include <cstdint>

namespace jigsaw {

// The format of a channel's sound; it decides which player plays it.
enum TSoundFormat : uint8_t { sfUnknown, sfWAV, sfMIDI, sfMP3, sfWMA };

// Projects store formats with codes of their own, and 3 and 4 are not the enumeration's order:
// 1 WAV, 2 MIDI, 3 WMA, 4 MP3. Any other code leaves a channel that plays nothing.
[[nodiscard]] constexpr TSoundFormat SoundFormatFromCode(uint32_t code) noexcept {
    switch (code) {
        case 1:
            return sfWAV;
        case 2:
            return sfMIDI;
        case 3:
            return sfWMA;
        case 4:
            return sfMP3;
        default:
            return sfUnknown;
    }
}

}  // namespace jigsaw
