#include "project/ScriptItem.h"

#include "project/ScriptChunks.h"
#include "project/ScriptErrors.h"

namespace jigsaw {
namespace {

TScriptHandler& Handler() {
    static TScriptHandler handler;
    return handler;
}

}  // namespace

void SetScriptHandler(TScriptHandler handler) {
    Handler() = std::move(handler);
}

const TScriptHandler& ScriptHandler() {
    return Handler();
}

void TScriptItem::Execute(void* /*sender*/) const {
    // Copied first: the handler may replace itself while it runs.
    TScriptHandler handler = Handler();
    if (handler) handler(ActualSender, ID, Parameter);
}

void TScriptItem::Assign(const TScriptItem& source) {
    if (&source == this) return;
    ID = source.ID;
    Parameter.Assign(source.Parameter);
}

void TScriptItem::SaveToStream(TMemoryStream& stream) const {
    TMemoryStream parameter;
    Parameter.SaveToStream(parameter);
    auto length = static_cast<uint32_t>(parameter.Size());
    stream.WriteU32(kScriptItemTags.Start);
    // This chunk's size counts four bytes more than follow it; readers rely on the fields, and
    // other writers of the format write it this way, so it stays.
    WriteChunkHeader(stream, kScriptItemTags.Child, length + 12);
    stream.WriteI32(ID);
    stream.WriteBlock(parameter);
    WriteEndChunk(stream, kScriptItemTags.End);
}

void TScriptItem::LoadFromStream(TMemoryStream& stream) {
    if (stream.ReadU32() != kScriptItemTags.Start)
        throw EScriptItemErr("Invalid script item stream.");
    ReadScriptChunks(stream, kScriptItemTags.End, [&](uint32_t tag, TMemoryStream& in) {
        if (tag != kScriptItemTags.Child) return false;
        ID = in.ReadI32();
        TMemoryStream parameter = in.ReadBlockStream();
        Parameter.LoadFromStream(parameter);
        return true;
    });
}

}  // namespace jigsaw
