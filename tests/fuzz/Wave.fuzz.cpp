// RIFF wave files as the mixer reads them; every sample the result promises must be readable.

#include "FuzzSupport.h"
#include "sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        const TWavePcm pcm = ParseWaveFile({data, size});
        fuzz::Require(pcm.Samples.size() >= pcm.Frames * pcm.Channels * (pcm.BitsPerSample / 8));
        int sum = 0;
        for (size_t frame = 0; frame < pcm.Frames; ++frame)
            sum += pcm.Sample(frame, 0) + pcm.Sample(frame, 1);
        (void)sum;
    });
    return 0;
}
