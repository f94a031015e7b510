// GIF pictures: the size from the headers and the decode of the first picture, which must agree.

#include "graphics/Gif.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        const TSize claimed = ReadGifSize({data, size});
        const TBitmap32 picture = DecodeGif({data, size});
        fuzz::Require(picture.Width() == claimed.Width && picture.Height() == claimed.Height);
    });
    return 0;
}
