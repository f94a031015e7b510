#pragma once

// Part of the decoder module (see DecoderModule.h), never of the player itself.

#include <memory>
#include <string>
#include <vector>

#include "sound/MidiSequence.h"
#include "sound/StreamDecoder.h"

using fluid_synth_t = struct _fluid_synth_t;

namespace jigsaw {

class TSynthesisThread;

// Renders a MIDI sequence with a FluidSynth synthesizer and a General MIDI soundfont. Every
// call into FluidSynth runs on the synthesis thread (TSynthesisThread), which lends the decoder
// a synthesizer from the first frame it renders until it goes; the decoder's own thread only
// waits for the frames. Once the synthesis thread has ended, Decode throws.
class TMidiDecoder final : public IStreamDecoder {
  public:
    TMidiDecoder(std::shared_ptr<TSynthesisThread> synthesis,
                 std::shared_ptr<const TMidiSequence> sequence, std::string soundFont);
    ~TMidiDecoder() override;
    TMidiDecoder(const TMidiDecoder&) = delete;
    TMidiDecoder& operator=(const TMidiDecoder&) = delete;

    size_t Decode(int16_t* out, size_t frames) override;
    void Rewind() override;

  private:
    size_t DecodeHere(int16_t* out, size_t frames);
    void Dispatch(const TMidiEvent& event);
    void Render(int16_t* out, size_t frames);

    std::shared_ptr<TSynthesisThread> FSynthesis;
    std::shared_ptr<const TMidiSequence> FSequence;
    std::string FSoundFont;
    // On the synthesis thread only.
    fluid_synth_t* FSynth = nullptr;
    bool FSynthTried = false;
    size_t FNext = 0;
    int64_t FFrame = 0;
    std::vector<float> FLeft, FRight;
};

}  // namespace jigsaw
