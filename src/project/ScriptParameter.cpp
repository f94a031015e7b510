/*
 * Holds an ordered list of typed byte blocks and moves it to and from a chunk stream. Text is kept
 * as plain bytes under its own kind, and SingleText turns it back into a string. Saving writes the
 * start tag, a child chunk for each entry and an end chunk; loading checks the start tag before it
 * takes any chunk.
 */
#include "project/ScriptParameter.h"

#include <stdexcept>

#include "project/ScriptChunks.h"
#include "project/ScriptErrors.h"

namespace jigsaw {

TScriptParamEntry& TScriptParameter::AddParam(int32_t kind, uint32_t size, const void* data) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    TScriptParamEntry entry;
    entry.ParamType = kind;
    // The pointer is not used when size is 0, so data may then be null.
    if (size > 0) entry.Data.assign(bytes, bytes + size);
    FEntries.push_back(std::move(entry));
    // A later append can move the entries, so this reference must not be kept across one.
    return FEntries.back();
}

TScriptParamEntry& TScriptParameter::AddText(const std::string& text) {
    return AddParam(kTextParam, static_cast<uint32_t>(text.size()), text.data());
}

const TScriptParamEntry& TScriptParameter::Params(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("script parameter index");
    return FEntries[static_cast<size_t>(index)];
}

void TScriptParameter::DeleteParam(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("script parameter index");
    FEntries.erase(FEntries.begin() + index);
}

std::optional<std::string> TScriptParameter::SingleText() const {
    if (FEntries.size() != 1 || FEntries[0].ParamType != kTextParam) return std::nullopt;
    return std::string(FEntries[0].Data.begin(), FEntries[0].Data.end());
}

void TScriptParameter::Assign(const TScriptParameter& source) {
    if (&source == this) return;
    FEntries = source.FEntries;
}

void TScriptParameter::SaveToStream(TMemoryStream& stream) const {
    stream.WriteU32(kParameterTags.Start);
    for (const auto& entry : FEntries) {
        // The 8 counts the kind and the block's own length field, 4 bytes each: 3 bytes of text
        // give a chunk size of 11.
        WriteChunkHeader(stream, kParameterTags.Child, entry.Size() + 8);
        stream.WriteI32(entry.ParamType);
        stream.WriteBlock(entry.Data);
    }
    WriteEndChunk(stream, kParameterTags.End);
}

void TScriptParameter::LoadFromStream(TMemoryStream& stream) {
    if (stream.ReadU32() != kParameterTags.Start)
        throw EScriptParamErr("Invalid script parameter stream.");
    ReadScriptChunks(stream, kParameterTags.End, [&](uint32_t tag, TMemoryStream& in) {
        if (tag != kParameterTags.Child) return false;
        TScriptParamEntry entry;
        entry.ParamType = in.ReadI32();
        entry.Data = in.ReadBlock();
        // Entries go straight into the list, so an exception further on in the stream leaves the
        // earlier ones there.
        FEntries.push_back(std::move(entry));
        return true;
    });
}

}  // namespace jigsaw
