#pragma once

#include <cstdint>
#include <functional>

#include "base/MemoryStream.h"
#include "project/ScriptParameter.h"

namespace jigsaw {

class TActionItem;

// The process-wide receiver of scripts: (sender, command number, parameters). The shell sets it
// to its command dispatcher when it starts and clears it when it ends; until then a script that
// runs does nothing.
using TScriptHandler =
    std::function<void(void* sender, int32_t command, const TScriptParameter& parameter)>;
void SetScriptHandler(TScriptHandler handler);
[[nodiscard]] const TScriptHandler& ScriptHandler();

// One script: a command number and its parameters.
class TScriptItem {
  public:
    TScriptItem() = default;
    TScriptItem(const TScriptItem&) = delete;
    TScriptItem& operator=(const TScriptItem&) = delete;

    // The command number; -1 on a menu item means the item does nothing when clicked.
    int32_t ID = 0;
    TScriptParameter Parameter;
    // The action that holds the script, if any; not owned.
    TActionItem* ActionOwner = nullptr;
    // What the handler is told the sender was (a banner sets it to its picture control).
    void* ActualSender = nullptr;

    // Hands (ActualSender, ID, Parameter) to the script handler when one is set. It has the
    // shape of a click handler so that it can be bound to a click directly; `sender` is ignored.
    void Execute(void* sender = nullptr) const;

    // Copies ID and the parameters; ActionOwner and ActualSender stay.
    void Assign(const TScriptItem& source);

    void SaveToStream(TMemoryStream& stream) const;
    // Raises EScriptItemErr "Invalid script item stream." on a wrong start tag.
    void LoadFromStream(TMemoryStream& stream);
};

}  // namespace jigsaw
