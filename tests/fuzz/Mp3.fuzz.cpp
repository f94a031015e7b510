// MP3 sounds: our MPEG decoder over its copy of the bytes (the reader that hands them to
// libmpg123, the length scan, rewinding), decoding a little at the start and after a rewind.

#include <vector>

#include "FuzzSupport.h"
#include "sound/MpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        TMpegDecoder decoder({data, size});
        std::vector<int16_t> out(2 * 4096);
        for (int i = 0; i < 8 && decoder.Decode(out.data(), 4096) > 0; ++i) {
        }
        decoder.Rewind();
        (void)decoder.Decode(out.data(), 4096);
    });
    return 0;
}
