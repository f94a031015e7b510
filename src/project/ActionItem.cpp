/*
 * Keeps an action's scripts and converts them to nested chunks and back. Each script is a heap
 * object the action owns, tied to it through ActionOwner when AddScript makes it, so Assign and
 * LoadFromStream both create theirs that way. Joining a group asks that group which identifiers
 * are taken, while loading takes the stream's identifier as it stands.
 */
#include "project/ActionItem.h"

#include <stdexcept>

#include "base/Identifiers.h"
#include "project/ActionGroup.h"
#include "project/ScriptChunks.h"
#include "project/ScriptErrors.h"

namespace jigsaw {

void TActionItem::SetActionGroup(TActionGroup* group) {
    // A null FActionGroup also describes an action taken out by a null group, so its next joining
    // draws a new ID over the old one.
    if (FActionGroup == nullptr && group != nullptr) {
        FID = static_cast<int32_t>(NewIdentifier(
            [group](uint32_t id) { return group->HasActionID(static_cast<int32_t>(id)); },
            TIdentifierRule::CollisionOnly));
    }
    FActionGroup = group;
}

TScriptItem& TActionItem::AddScript() {
    auto script = std::make_unique<TScriptItem>();
    script->ActionOwner = this;
    FScripts.push_back(std::move(script));
    return *FScripts.back();
}

TScriptItem& TActionItem::Scripts(int index) const {
    if (index < 0 || index >= ScriptCount()) throw std::out_of_range("script index");
    return *FScripts[static_cast<size_t>(index)];
}

void TActionItem::DeleteScript(int index) {
    if (index < 0 || index >= ScriptCount()) throw std::out_of_range("script index");
    FScripts.erase(FScripts.begin() + index);
}

void TActionItem::Assign(const TActionItem& source) {
    // Without this check ClearScripts would empty the source before it is copied.
    if (&source == this) return;
    ClearScripts();
    for (const auto& script : source.FScripts) AddScript().Assign(*script);
    Caption = source.Caption;
}

void TActionItem::SaveToStream(TMemoryStream& stream) const {
    stream.WriteU32(kActionItemTags.Start);
    // The 8 is the ID and the caption's length count, 4 bytes each: a 5-byte caption gives 13.
    WriteChunkHeader(stream, kActionItemTags.Fields, static_cast<uint32_t>(Caption.size()) + 8);
    stream.WriteI32(FID);
    stream.WriteString(Caption);
    for (const auto& script : FScripts) {
        // The script goes to a stream of its own first, because the chunk header needs its size;
        // the added 4 is the block's length count.
        TMemoryStream child;
        script->SaveToStream(child);
        WriteChunkHeader(stream, kActionItemTags.Child, static_cast<uint32_t>(child.Size()) + 4);
        stream.WriteBlock(child);
    }
    WriteEndChunk(stream, kActionItemTags.End);
}

void TActionItem::LoadFromStream(TMemoryStream& stream) {
    if (stream.ReadU32() != kActionItemTags.Start)
        throw EActionItemErr("Invalid action item stream.");
    ReadScriptChunks(stream, kActionItemTags.End, [&](uint32_t tag, TMemoryStream& in) {
        if (tag == kActionItemTags.Fields) {
            // Replaces the identifier drawn when the action joined its group.
            FID = in.ReadI32();
            Caption = in.ReadString();
            return true;
        }
        if (tag == kActionItemTags.Child) {
            TMemoryStream child = in.ReadBlockStream();
            AddScript().LoadFromStream(child);
            return true;
        }
        return false;
    });
}

}  // namespace jigsaw
