#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "project/ActionItem.h"

namespace jigsaw {

// A named list of actions. A project keeps its groups and writes them back; nothing in the
// game runs them.
class TActionGroup {
  public:
    TActionGroup() = default;
    TActionGroup(const TActionGroup&) = delete;
    TActionGroup& operator=(const TActionGroup&) = delete;

    std::string Caption;

    // A new action in this group, with an identifier no other action of the group carries.
    TActionItem& AddAction();
    [[nodiscard]] TActionItem& Actions(int index) const;
    void DeleteAction(int index);
    void ClearActions() noexcept { FActions.clear(); }
    [[nodiscard]] int ActionCount() const noexcept { return static_cast<int>(FActions.size()); }
    [[nodiscard]] bool HasActionID(int32_t id) const noexcept;

    void SaveToStream(TMemoryStream& stream) const;
    // Adds the stream's actions and takes its caption. A stream with another start tag leaves
    // the group as it is, without an error.
    void LoadFromStream(TMemoryStream& stream);

  private:
    // Appends a new action of this group carrying `id`, which the caller drew.
    TActionItem& AppendAction(int32_t id);

    std::vector<std::unique_ptr<TActionItem>> FActions;
};

}  // namespace jigsaw
