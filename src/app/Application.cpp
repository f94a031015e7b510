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
    // waits for. Growing in steps of a megabyte makes that rare. (The same pad is kept when an
    // arena shrinks: larger steps would leave megabytes per thread with the process after
    // every game.)
    mallopt(M_TOP_PAD, 1024 * 1024);
}

}  // namespace jigsaw
