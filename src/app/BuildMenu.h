#pragma once

#include <cstdint>

#include "project/MenuRecords.h"

class QWidget;

namespace jigsaw {

// Adds an entry to a menu or the menu bar for every record of `records` with that target, in
// list order: a submenu for a record with children (the top level shows it even when marked
// hidden), a separator for the caption "-", else an item; records of the other target are left
// out with everything under them. An entry runs its record's script (unless its command is
// -1) when clicked: an item when chosen, a submenu when its entry is clicked, never when it
// opens by hovering or from the keyboard.
void BuildMenuItems(uint8_t target, QWidget* container, const TMenuTree& records,
                    bool topLevel = true);

// Empties a menu or the menu bar. clear() takes the entries away but leaves the submenus made
// for them behind, as children of the container, for as long as the window lives; they go too,
// once the handler that runs now (it may be one of theirs) has returned.
void ClearMenu(QWidget* container);

}  // namespace jigsaw
