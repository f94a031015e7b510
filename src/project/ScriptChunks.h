#pragma once

#include <cstdint>
#include <functional>

#include "base/MemoryStream.h"

namespace jigsaw {

// The framing shared by the four script streams: a u32 start tag, then chunks of u32 tag and
// u32 size, closed by an end chunk of size 0. The tags of one class share their upper three
// bytes; the low byte names the role.
struct TScriptChunkTags {
    uint32_t Start;
    uint32_t Fields;  // 0 when the class has none
    uint32_t Child;
    uint32_t End;
};
inline constexpr TScriptChunkTags kParameterTags = {0xDEEDEE, 0, 0xDEEDEF, 0xDEEDE0};
inline constexpr TScriptChunkTags kScriptItemTags = {0xBEEBEE, 0, 0xBEEBEF, 0xBEEBE0};
inline constexpr TScriptChunkTags kActionItemTags = {0xAEEAEE, 0xAEEAED, 0xAEEAEF, 0xAEEAE0};
inline constexpr TScriptChunkTags kActionGroupTags = {0xCEECEE, 0xCEECED, 0xCEECEF, 0xCEECE0};

// Reads chunks after the start tag until the end chunk. `readKnown` reads a chunk it knows by
// its own fields (the size is not trusted for those) and answers true; any other chunk is
// stepped over by its size.
void ReadScriptChunks(TMemoryStream& stream, uint32_t endTag,
                      const std::function<bool(uint32_t tag, TMemoryStream& in)>& readKnown);

void WriteChunkHeader(TMemoryStream& stream, uint32_t tag, uint32_t size);
void WriteEndChunk(TMemoryStream& stream, uint32_t endTag);

}  // namespace jigsaw
