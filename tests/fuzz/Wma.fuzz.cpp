// WMA sounds: the file our FFmpeg decoder opens (only the ASF demuxer is allowed), its audio
// stream and the conversion, decoding a little at the start and after a rewind.

#include <vector>

#include "FuzzSupport.h"
#include "sound/FFmpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    const fuzz::TMemoryFile file({data, size});
    fuzz::Guarded([&] {
        TFFmpegDecoder decoder(file.Path());
        std::vector<int16_t> out(2 * 4096);
        for (int i = 0; i < 8 && decoder.Decode(out.data(), 4096) > 0; ++i) {
        }
        decoder.Rewind();
        (void)decoder.Decode(out.data(), 4096);
    });
    return 0;
}
