// PNG pictures, through our reader over QtGui's, and the decoder chosen by a file's first bytes.

#include "graphics/Png.h"
#include "FuzzSupport.h"
#include "graphics/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] { (void)DecodePng({data, size}); });
    fuzz::Guarded([&] { (void)DecodeImage({data, size}); });
    return 0;
}
