#include "project/ProjectSections.h"

#include <algorithm>
#include <limits>

namespace jigsaw {

TMemoryStream ReadFixedRecord(TMemoryStream& stream, size_t size) {
    uint32_t length = stream.ReadU32();
    size_t known = std::min<size_t>(length, size);
    std::vector<uint8_t> record = stream.ReadBytes(known);
    record.resize(size, 0);
    stream.Skip(length - known);
    return TMemoryStream(std::move(record));
}

void ApplySkipCount(TMemoryStream& record, TMemoryStream& stream) {
    stream.Skip(record.ReadU32());
}

uint32_t SectionLength(size_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) throw EWriteError();
    return static_cast<uint32_t>(size);
}

}  // namespace jigsaw
