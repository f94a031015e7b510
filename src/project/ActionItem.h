#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "project/ScriptItem.h"

namespace jigsaw {

class TActionGroup;

// A named, identified list of scripts, held by an action group.
class TActionItem {
  public:
    TActionItem() = default;
    TActionItem(const TActionItem&) = delete;
    TActionItem& operator=(const TActionItem&) = delete;

    [[nodiscard]] int32_t ID() const noexcept { return FID; }
    // Restores an identifier kept elsewhere, as loading a stream does.
    void SetStoredID(int32_t id) noexcept { FID = id; }
    std::string Caption;

    [[nodiscard]] TActionGroup* ActionGroup() const noexcept { return FActionGroup; }
    // Joining a group for the first time draws an identifier unique within that group; moving
    // between groups only changes the reference.
    void SetActionGroup(TActionGroup* group);

    TScriptItem& AddScript();
    [[nodiscard]] TScriptItem& Scripts(int index) const;
    void DeleteScript(int index);
    void ClearScripts() noexcept { FScripts.clear(); }
    [[nodiscard]] int ScriptCount() const noexcept { return static_cast<int>(FScripts.size()); }

    // Replaces the scripts by copies of the source's and copies the caption; the ID stays.
    void Assign(const TActionItem& source);

    void SaveToStream(TMemoryStream& stream) const;
    // Adds the stream's scripts and takes its ID and caption. Raises EActionItemErr
    // "Invalid action item stream." on a wrong start tag.
    void LoadFromStream(TMemoryStream& stream);

  private:
    // A group loading a stream draws the identifiers of its new actions itself.
    friend class TActionGroup;

    int32_t FID = 0;
    TActionGroup* FActionGroup = nullptr;
    std::vector<std::unique_ptr<TScriptItem>> FScripts;
};

}  // namespace jigsaw
