#pragma once

#include <cstdint>
#include <functional>

#include "base/MemoryStream.h"

namespace jigsaw {

// Reads a sequence of sections. For each section `readKnown` is called with the position at the
// section's length field; it answers true when it read the section (leaving the position after
// the payload and after any bytes its skip counts stepped over) and false when it does not know
// the tag, which is then stepped over by its length. The sequence ends after the section tagged
// `endTag`, which is stepped over like an unknown one. A stream that ends before its end tag
// fails with EReadError. A stream fed from a source forgets each section once it has been read.
using TSectionHandler = std::function<bool(uint16_t tag, TMemoryStream& stream)>;
void ReadSections(TMemoryStream& stream, uint16_t endTag, const TSectionHandler& readKnown);

// Reads a tagged record stream: records of u32 tag, u32 length and `length` payload bytes,
// ended by `endTag`. `readKnown` gets the tag, the length and the stream positioned at the
// payload, and answers whether it read the payload; unknown records are stepped over by their
// length. Reading stops after the end record.
using TRecordHandler = std::function<bool(uint32_t tag, uint32_t length, TMemoryStream& stream)>;
void ReadRecordStream(TMemoryStream& stream, uint32_t endTag, const TRecordHandler& readKnown);

// Reads a u32 skip count and steps over that many bytes.
void ReadSkipCount(TMemoryStream& stream);

}  // namespace jigsaw
