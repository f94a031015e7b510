#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/MemoryStream.h"

namespace jigsaw {

// The format codes a project stores per sound. They are not the sound layer's own enumeration:
// stored 3 is WMA and 4 is MP3.
inline constexpr uint8_t kSoundCodeUnknown = 0;
inline constexpr uint8_t kSoundCodeWAV = 1;
inline constexpr uint8_t kSoundCodeMIDI = 2;
inline constexpr uint8_t kSoundCodeWMA = 3;
inline constexpr uint8_t kSoundCodeMP3 = 4;

struct TSoundIDFormat {
    uint32_t SoundID = 0;
    uint8_t Format = kSoundCodeUnknown;
};

// The stored format code of each sound, in list order.
//
// Stream form (the payload of psSoundFormats): records of u32 tag and u32 length; an entry is
// tag 0xADA1 with u32 sound identifier, u8 code and 3 padding bytes; tag 0xADA0 of length 0 ends
// the stream. An entry record of another length has its known fields read from the bytes it
// holds (those it lacks count as 0) and the rest passed over.
class TSoundIDFormatAssoc {
  public:
    static constexpr uint32_t kEntryTag = 0xADA1;
    static constexpr uint32_t kEndTag = 0xADA0;

    void Add(uint32_t soundID, uint8_t format);
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // The association at `index`, or nullptr outside 0 .. Count() - 1.
    [[nodiscard]] const TSoundIDFormat* Items(int index) const noexcept;
    // The code of the first association of the sound; 0 when there is none.
    [[nodiscard]] uint8_t FormatOf(uint32_t soundID) const noexcept;
    void Clear() noexcept {
        FItems.clear();
        FFirst.clear();
    }

    // Empties the table and reads the record stream from the position of `stream`.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream) const;

  private:
    std::vector<TSoundIDFormat> FItems;
    // The code of the first association of each sound, so that a lookup needs no scan.
    std::unordered_map<uint32_t, uint8_t> FFirst;
};

}  // namespace jigsaw
