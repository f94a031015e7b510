#include "project/ActionGroup.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "base/Identifiers.h"
#include "project/ScriptChunks.h"

namespace jigsaw {

TActionItem& TActionGroup::AddAction() {
    auto action = std::make_unique<TActionItem>();
    // The identifier is drawn while the action is not yet in the list.
    action->SetActionGroup(this);
    FActions.push_back(std::move(action));
    return *FActions.back();
}

TActionItem& TActionGroup::AppendAction(int32_t id) {
    auto action = std::make_unique<TActionItem>();
    action->FActionGroup = this;
    action->FID = id;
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
    // Each action is made as AddAction makes it, drawing an identifier unused in the group, and
    // then takes the stream's. The identifiers in use are kept in a set, so that a group of many
    // actions does not scan all of them for every new one.
    std::unordered_set<int32_t> taken;
    for (const auto& action : FActions) taken.insert(action->ID());
    ReadScriptChunks(stream, kActionGroupTags.End, [&](uint32_t tag, TMemoryStream& in) {
        if (tag == kActionGroupTags.Fields) {
            Caption = in.ReadString();
            return true;
        }
        if (tag == kActionGroupTags.Child) {
            TMemoryStream child = in.ReadBlockStream();
            auto id = static_cast<int32_t>(
                NewIdentifier([&](uint32_t v) { return taken.contains(static_cast<int32_t>(v)); },
                              TIdentifierRule::CollisionOnly));
            TActionItem& action = AppendAction(id);
            action.LoadFromStream(child);
            taken.insert(action.ID());
            return true;
        }
        return false;
    });
}

}  // namespace jigsaw
