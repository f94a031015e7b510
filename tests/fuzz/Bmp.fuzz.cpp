// Windows bitmaps: the size from the headers and the decode, which must agree.

#include "graphics/Bmp.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        const TSize claimed = ReadBmpSize({data, size});
        const TBitmap32 picture = DecodeBmp({data, size});
        fuzz::Require(picture.Width() == claimed.Width && picture.Height() == claimed.Height);
    });
    return 0;
}
