#include "sound/MidiDecoder.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "sound/AudioOutput.h"
#include "sound/SynthesisThread.h"

namespace jigsaw {

namespace {

// Both float buffers have this size, so Render works in pieces no larger: 1200 frames go as 512,
// 512 and 176.
constexpr size_t kRenderFrames = 512;

}  // namespace

TMidiDecoder::TMidiDecoder(std::shared_ptr<TSynthesisThread> synthesis,
                           std::shared_ptr<const TMidiSequence> sequence, std::string soundFont)
    : FSynthesis(std::move(synthesis)),
      FSequence(std::move(sequence)),
      FSoundFont(std::move(soundFont)),
      FLeft(kRenderFrames),
      FRight(kRenderFrames) {}

TMidiDecoder::~TMidiDecoder() {
    if (FSynth == nullptr) return;
    try {
        FSynthesis->Run([this] { FSynthesis->Release(FSynth); });
    } catch (...) {
        // Only a synthesizer is lost, and with it no sound.
    }
}

size_t TMidiDecoder::Decode(int16_t* out, size_t frames) {
    size_t done = 0;
    FSynthesis->Run([&] { done = DecodeHere(out, frames); });
    return done;
}

void TMidiDecoder::Rewind() {
    FSynthesis->Run([this] {
        if (FSynth != nullptr) fluid_synth_system_reset(FSynth);
        FNext = 0;
        FFrame = 0;
    });
}

size_t TMidiDecoder::DecodeHere(int16_t* out, size_t frames) {
    if (!FSynthTried) {
        FSynthTried = true;
        // Without a working synthesizer the tune still takes its time, in silence, so that it
        // ends and repeats as it would with sound.
        FSynth = FSynthesis->Acquire(FSoundFont);
    }
    size_t done = 0;
    const auto& events = FSequence->Events;
    while (done < frames && FFrame < FSequence->LengthFrames) {
        while (FNext < events.size() && events[FNext].Frame <= FFrame) Dispatch(events[FNext++]);
        int64_t until = FSequence->LengthFrames;
        if (FNext < events.size()) until = std::min(until, events[FNext].Frame);
        const auto count = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(frames - done), until - FFrame));
        Render(out + done * kOutputChannels, count);
        done += count;
        FFrame += static_cast<int64_t>(count);
    }
    return done;
}

void TMidiDecoder::Dispatch(const TMidiEvent& event) {
    if (FSynth == nullptr) return;
    fluid_synth_t* synth = FSynth;
    const int channel = event.Status & 0x0F;
    switch (event.Status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, event.Data1);
            break;
        case 0x90:
            // In MIDI a note-on with velocity 0 means note-off.
            if (event.Data2 == 0)
                fluid_synth_noteoff(synth, channel, event.Data1);
            else
                fluid_synth_noteon(synth, channel, event.Data1, event.Data2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, event.Data1, event.Data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, event.Data1, event.Data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, event.Data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, event.Data1);
            break;
        case 0xE0:
            // Two seven-bit halves, the low one first, make 14 bits: 0 and 64 give 8192, the
            // centre.
            fluid_synth_pitch_bend(synth, channel, event.Data1 | (event.Data2 << 7));
            break;
        case 0xF0:
            fluid_synth_sysex(
                synth, reinterpret_cast<const char*>(FSequence->Sysex.data() + event.SysexOffset),
                static_cast<int>(event.SysexLength), nullptr, nullptr, nullptr, 0);
            break;
        default:
            break;
    }
}

void TMidiDecoder::Render(int16_t* out, size_t frames) {
    if (FSynth == nullptr) {
        std::fill(out, out + frames * kOutputChannels, int16_t{0});
        return;
    }
    while (frames > 0) {
        const size_t count = std::min(frames, kRenderFrames);
        fluid_synth_write_float(FSynth, static_cast<int>(count), FLeft.data(), 0, 1, FRight.data(),
                                0, 1);
        for (size_t i = 0; i < count; ++i) {
            // The mix can exceed full scale: 1.7 is clamped to give 32767, as 55704 would not fit
            // the sample.
            out[2 * i] =
                static_cast<int16_t>(std::lround(std::clamp(FLeft[i], -1.0f, 1.0f) * 32767.0f));
            out[2 * i + 1] =
                static_cast<int16_t>(std::lround(std::clamp(FRight[i], -1.0f, 1.0f) * 32767.0f));
        }
        out += count * kOutputChannels;
        frames -= count;
    }
}

}  // namespace jigsaw
