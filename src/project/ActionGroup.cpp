#include "project/ActionGroup.h"

#include <algorithm>
#include <stdexcept>

#include "project/ScriptChunks.h"

namespace jigsaw {

TActionItem& TActionGroup::AddAction() {
    auto action = std::make_unique<TActionItem>();
    // The identifier is drawn while the action is not yet in the list.
    action->SetActionGroup(this);
    FActions.push_back(std::move(action));
    return *FActions.back();
}

TActionItem& TActionGroup::Actions(int index) const {
    if (index < 0 || index >= ActionCount()) throw std::out_of_range("action index");
    return *FActions[static_cast<size_t>(index)];
}

void TActionGroup::DeleteAction(int index) {
    if (index < 0 || index >= ActionCount()) throw std::out_of_range("action index");
    FActions.erase(FActions.begin() + index);
}

bool TActionGroup::HasActionID(int32_t id) const noexcept {
    return std::any_of(FActions.begin(), FActions.end(),
                       [id](const auto& action) { return action->ID() == id; });
}

void TActionGroup::SaveToStream(TMemoryStream& stream) const {
    stream.WriteU32(kActionGroupTags.Start);
    for (const auto& action : FActions) {
        TMemoryStream child;
        action->SaveToStream(child);
        WriteChunkHeader(stream, kActionGroupTags.Child, static_cast<uint32_t>(child.Size()) + 4);
        stream.WriteBlock(child);
    }
    WriteChunkHeader(stream, kActionGroupTags.Fields, static_cast<uint32_t>(Caption.size()) + 4);
    stream.WriteString(Caption);
    WriteEndChunk(stream, kActionGroupTags.End);
}

void TActionGroup::LoadFromStream(TMemoryStream& stream) {
    // A stream too short to hold a start tag is as foreign as one with another tag.
    if (stream.Remaining() < 4 || stream.ReadU32() != kActionGroupTags.Start) return;
    ReadScriptChunks(stream, kActionGroupTags.End, [&](uint32_t tag, TMemoryStream& in) {
        if (tag == kActionGroupTags.Fields) {
            Caption = in.ReadString();
            return true;
        }
        if (tag == kActionGroupTags.Child) {
            TMemoryStream child = in.ReadBlockStream();
            AddAction().LoadFromStream(child);
            return true;
        }
        return false;
    });
}

}  // namespace jigsaw
