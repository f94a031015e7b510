#pragma once

#include <cstdint>
#include <vector>

#include "base/MemoryStream.h"
#include "graphics/Bitmap32.h"

namespace jigsaw {

// The splash picture of a project, held as the bytes of a JPEG file.
//
// Stream form (the payload of psSplash): records of u32 tag and u32 length; tag 0xADADAD01
// carries the JPEG bytes (possibly none), tag 0xADADAD00 of length 0 ends the stream. An empty
// splash takes 16 bytes.
class TSplash {
  public:
    static constexpr uint32_t kImageTag = 0xADADAD01;
    static constexpr uint32_t kEndTag = 0xADADAD00;

    [[nodiscard]] bool Empty() const noexcept { return FBytes.empty(); }
    [[nodiscard]] const std::vector<uint8_t>& Bytes() const noexcept { return FBytes; }
    // Stores the bytes of a JPEG file as they are.
    void SetBytes(std::vector<uint8_t> jpeg) { FBytes = std::move(jpeg); }

    // Stores the bitmap encoded as a JPEG file with the encoder's default settings.
    void AssignFromBitmap(const TBitmap32& bitmap);
    // Decodes the stored picture into `bitmap`; an empty splash leaves it as it is.
    void AssignToBitmap(TBitmap32& bitmap) const;

    void Assign(const TSplash& source) { FBytes = source.FBytes; }

    // Reads the record stream from the position of `stream`.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream) const;

  private:
    std::vector<uint8_t> FBytes;
};

}  // namespace jigsaw
