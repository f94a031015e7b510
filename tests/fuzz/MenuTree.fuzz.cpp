// The menu tree (with scripts, or in its older form without), and the oldest flat menu list.
// The first byte picks the form; a tree that was read must write and read back the same.

#include "FuzzSupport.h"
#include "project/MenuRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    if (size == 0) return 0;
    fuzz::Guarded([&] {
        TMemoryStream in(data + 1, size - 1);
        if (data[0] % 3 == 2) {
            (void)ReadOldMenus(in);
            return;
        }
        TMenuTree tree;
        ReadMenuTree(in, tree, data[0] % 3 == 0 ? TMenuScripts::Included : TMenuScripts::Absent);
        fuzz::Require(MenuTreeDepth(tree) <= kMaxMenuDepth);
        TMemoryStream written;
        WriteMenuTree(written, tree);
        written.Seek(0);
        TMenuTree again;
        ReadMenuTree(written, again, TMenuScripts::Included);
        fuzz::Require(again.size() == tree.size());
    });
    return 0;
}
