#include "project/Banner.h"

namespace jigsaw {

void TBanner::UpdateSize() {
    // FIXME: decode by TypeData once the graphics layer has its codecs.
}

}  // namespace jigsaw
