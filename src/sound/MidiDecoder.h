#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/MidiSequence.h"
#include "sound/StreamVoice.h"

namespace jigsaw {

// Renders a MIDI sequence with the FluidSynth synthesizer and a General MIDI soundfont. The
// synthesizer (and with it the soundfont, some tens of milliseconds of loading) is made on the
// first Decode, on the decoding thread, so that opening a channel never waits for it.
class TMidiDecoder final : public IStreamDecoder {
  public:
    TMidiDecoder(TMidiSequence sequence, std::string soundFont);
    ~TMidiDecoder() override;

    size_t Decode(int16_t* out, size_t frames) override;
    void Rewind() override;

    // The first General MIDI soundfont installed on this machine, empty when there is none.
    [[nodiscard]] static std::string FindSoundFont();

  private:
    struct TSynth;
    void Dispatch(const TMidiEvent& event);
    void Render(int16_t* out, size_t frames);

    TMidiSequence FSequence;
    std::string FSoundFont;
    std::unique_ptr<TSynth> FSynth;
    bool FSynthTried = false;
    size_t FNext = 0;
    int64_t FFrame = 0;
    std::vector<float> FLeft, FRight;
};

}  // namespace jigsaw
