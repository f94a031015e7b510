/*
 * Keeps sound format codes in two forms: a list that preserves order and duplicates for saving,
 * and a map that answers lookups. Add is the one place that fills both, and loading goes through
 * it after clearing them.
 */
#include "project/SoundIDFormatAssoc.h"

#include <algorithm>

#include "base/Sections.h"

namespace jigsaw {

const TSoundIDFormat* TSoundIDFormatAssoc::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return &FItems[static_cast<size_t>(index)];
}

void TSoundIDFormatAssoc::Add(uint32_t soundID, uint8_t format) {
    FItems.push_back({soundID, format});
    // try_emplace leaves an existing key alone: after adding sound 5 with code 1 and then with
    // code 4, the list holds both and FormatOf(5) gives 1.
    FFirst.try_emplace(soundID, format);
}

uint8_t TSoundIDFormatAssoc::FormatOf(uint32_t soundID) const noexcept {
    auto first = FFirst.find(soundID);
    return first == FFirst.end() ? kSoundCodeUnknown : first->second;
}

void TSoundIDFormatAssoc::LoadFromStream(TMemoryStream& stream) {
    Clear();
    ReadRecordStream(stream, kEndTag, [&](uint32_t tag, uint32_t length, TMemoryStream& in) {
        if (tag != kEntryTag) return false;
        std::vector<uint8_t> entry = in.ReadBytes(std::min<uint32_t>(length, 8));
        // Padding lets the reads below run on a short record: a length of 4 yields the identifier
        // and code 0.
        entry.resize(8, 0);
        in.Skip(length - std::min<uint32_t>(length, 8));
        TMemoryStream fields(std::move(entry));
        uint32_t id = fields.ReadU32();
        Add(id, fields.ReadU8());
        return true;
    });
}

void TSoundIDFormatAssoc::SaveToStream(TMemoryStream& stream) const {
    for (const auto& item : FItems) {
        stream.WriteU32(kEntryTag);
        stream.WriteU32(8);
        stream.WriteU32(item.SoundID);
        stream.WriteU8(item.Format);
        for (int i = 0; i < 3; ++i) stream.WriteU8(0);
    }
    stream.WriteU32(kEndTag);
    stream.WriteU32(0);
}

}  // namespace jigsaw
