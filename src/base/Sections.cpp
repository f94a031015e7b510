/*
 * Walks tagged sequences, offering entries to a handler and stepping over those it declines. The
 * handler's answer decides whether its position is kept or reset.
 */
#include "base/Sections.h"

namespace jigsaw {

void ReadSections(TMemoryStream& stream, uint16_t endTag, const TSectionHandler& readKnown) {
    for (;;) {
        // Must come before start is taken, because dropping bytes shifts positions.
        stream.DropConsumed();
        TSectionHeader header = stream.PeekSectionHeader();
        if (header.Tag == endTag) {
            stream.SkipSection();
            return;
        }
        size_t start = stream.Position();
        if (!readKnown(header.Tag, stream)) {
            // Works only while the bytes at start are still held.
            stream.Seek(start);
            stream.SkipSection();
        }
    }
}

void ReadRecordStream(TMemoryStream& stream, uint32_t endTag, const TRecordHandler& readKnown) {
    for (;;) {
        uint32_t tag = stream.ReadU32();
        uint32_t length = stream.ReadU32();
        size_t start = stream.Position();
        if (!readKnown(tag, length, stream)) {
            stream.Seek(start);
            stream.Skip(length);
        }
        // Unlike in ReadSections, the end record is offered to the handler too.
        if (tag == endTag) return;
    }
}

void ReadSkipCount(TMemoryStream& stream) {
    stream.Skip(stream.ReadU32());
}

}  // namespace jigsaw
