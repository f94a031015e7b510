/*
 * Frames the script streams as tagged chunks, handing the walk over them to ReadRecordStream.
 */
#include "project/ScriptChunks.h"

#include "base/Sections.h"

namespace jigsaw {

void ReadScriptChunks(TMemoryStream& stream, uint32_t endTag,
                      const std::function<bool(uint32_t tag, TMemoryStream& in)>& readKnown) {
    ReadRecordStream(stream, endTag, [&](uint32_t tag, uint32_t, TMemoryStream& in) {
        // The end tag is tested first, so readKnown is never called with it, whatever tags it
        // accepts.
        return tag != endTag && readKnown(tag, in);
    });
}

void WriteChunkHeader(TMemoryStream& stream, uint32_t tag, uint32_t size) {
    stream.WriteU32(tag);
    stream.WriteU32(size);
}

void WriteEndChunk(TMemoryStream& stream, uint32_t endTag) {
    WriteChunkHeader(stream, endTag, 0);
}

}  // namespace jigsaw
