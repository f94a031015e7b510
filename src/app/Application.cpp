#include "app/Application.h"

#include <malloc.h>

namespace jigsaw {

TApplicationValues& Application() {
    static TApplicationValues values;
    return values;
}

void TuneAllocator() {
    // Pictures, frames and large sprites are allocated anew for every game. The allocator
    // would otherwise raise its threshold for mapping blocks of their own after the first such
    // block is freed, and from then on keep them in the heap, where the freed room of one game
    // stays with the process; a fixed threshold gives every large block back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The pieces are cut on several threads, each allocating from an arena of its own; an arena
    // grows by changing the protection of its reserved room, which every thread of the process
    // waits for. Growing in larger steps makes that rare; the room is only reserved, so it
    // costs no memory until it is used.
    mallopt(M_TOP_PAD, 4 * 1024 * 1024);
}

}  // namespace jigsaw
