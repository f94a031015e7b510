// Standard MIDI files as the synthesizer gets them; the events must be in time order and every
// system exclusive message must lie inside the sequence's bytes.

#include "FuzzSupport.h"
#include "sound/MidiSequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        const TMidiSequence sequence = TMidiSequence::Parse({data, size});
        int64_t last = 0;
        for (const TMidiEvent& event : sequence.Events) {
            fuzz::Require(event.Frame >= last && event.Frame <= sequence.LengthFrames);
            last = event.Frame;
            if (event.Status == 0xF0)
                fuzz::Require(size_t{event.SysexOffset} + event.SysexLength <=
                              sequence.Sysex.size());
        }
    });
    return 0;
}
