#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "project/ScriptItem.h"

namespace jigsaw {

// Which menu an item belongs to.
enum TMenuTarget : uint8_t { mtMenuBar = 0, mtPopup = 1 };

// One menu item, owning its script and its children.
struct TMenuExRec {
    uint32_t ID = 0;  // unique in the whole tree; 0 means not yet assigned
    uint32_t ParentID = 0;
    uint8_t Target = mtMenuBar;
    std::string Name;     // shown when Caption is empty
    std::string Caption;  // "-" makes a separator
    bool Visible = false;
    // What a click does; a script ID of -1 means the item does nothing when clicked.
    std::unique_ptr<TScriptItem> Script = std::make_unique<TScriptItem>();
    std::vector<TMenuExRec> Children;
    uint32_t Reserved = 0;
};
using TMenuTree = std::vector<TMenuExRec>;

// Menu trees nested deeper than this are refused as "Invalid data.": no real menu comes near
// it, and refusing keeps a hostile file from exhausting the stack of the recursive reader.
inline constexpr int kMaxMenuDepth = 64;

// Whether the items carry their script streams (psMenuTree) or not (psMenuTreeOld).
enum class TMenuScripts { Included, Absent };

// Reads a tree (a counted list whose items are each followed by the counted list of their
// children) from the start of `nested`, appending its items to `into` only once the whole tree
// is read; a tree that fails part way adds nothing.
void ReadMenuTree(TMemoryStream& nested, TMenuTree& into, TMenuScripts scripts);
// Writes the tree with scripts.
void WriteMenuTree(TMemoryStream& stream, const TMenuTree& tree);

// Number of levels of a tree: 0 for none, 1 for items without children.
[[nodiscard]] int MenuTreeDepth(const TMenuTree& tree);

// A record of the oldest menu form, read and never used (psOldMenu: a plain sequence of these
// records up to the end of the section's nested data).
struct TMenuRec {
    std::string Text1;
    std::string Text2;
    uint8_t Value = 0;
    uint32_t Skip = 0;
};
// Reads a psOldMenu section from its length field on.
[[nodiscard]] std::vector<TMenuRec> ReadOldMenus(TMemoryStream& stream);

}  // namespace jigsaw
