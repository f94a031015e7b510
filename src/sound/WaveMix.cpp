#include "sound/WaveMix.h"

#include <algorithm>
#include <atomic>

#include "sound/SoundErrors.h"

namespace jigsaw {

TWaveMix::TWaveMix(std::shared_ptr<TAudioOutput> output) : FOutput(std::move(output)) {
    if (!FOutput) throw EWaveMixError("Initialization failed (WaveMixInit)");
}

TWaveMix::~TWaveMix() {
    // The output was given this object by reference, so it is taken off before the members go.
    SetActivated(false);
}

bool TWaveMix::Activated() const {
    std::lock_guard lock(FMutex);
    return FActivated;
}

void TWaveMix::SetActivated(bool activated) {
    {
        std::lock_guard lock(FMutex);
        // A repeated call ends here, so the mixer is not added or removed twice. Deactivating
        // clears no voice: waves and queues stay as they were.
        if (FActivated == activated) return;
        FActivated = activated;
    }
    // The output's lock is taken outside ours: a pull takes the output's lock first.
    if (activated)
        FOutput->AddSource(*this);
    else
        FOutput->RemoveSource(*this);
}

TWaveHandle TWaveMix::OpenWave(std::span<const uint8_t> image) {
    // Parsed before the lock is taken, so a long file does not hold up a pull, and a bad one
    // throws before it uses up a handle.
    auto wave = std::make_shared<const TWavePcm>(ParseWaveFile(image));
    // Handles are unique across mixers, so a handle given to the wrong mixer is refused
    // instead of naming one of its waves.
    static std::atomic<TWaveHandle> nextHandle = 1;
    TWaveHandle handle = nextHandle++;
    // 0 stands for no wave, so it is skipped when the counter wraps.
    if (handle == 0) handle = nextHandle++;
    std::lock_guard lock(FMutex);
    FWaves[handle] = std::move(wave);
    return handle;
}

void TWaveMix::FreeWave(TWaveHandle wave) {
    // The samples are freed after the lock is let go: a long wave's memory takes its time to
    // give back, and the device's pull waits for this lock.
    std::shared_ptr<const TWavePcm> freed;
    std::lock_guard lock(FMutex);
    auto found = FWaves.find(wave);
    if (found == FWaves.end()) return;
    const TWavePcm* pcm = found->second.get();
    for (TVoice& voice : FVoices) {
        std::erase_if(voice.Queue, [pcm](const TQueued& q) { return q.Wave.get() == pcm; });
        if (voice.Wave.get() == pcm) Advance(voice);
    }
    freed = std::move(found->second);
    FWaves.erase(found);
}

void TWaveMix::Play(const TWaveMixPlayParams& params) {
    // A device not yet open starts opening now, and the wave plays from its first pull.
    FOutput->Open();
    std::lock_guard lock(FMutex);
    if (!FActivated)
        throw EWaveMixError("Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)");
    auto found = FWaves.find(params.Wave);
    if (found == FWaves.end()) throw EWaveMixError("Invalid wave handle");

    TVoice* voice = nullptr;
    if (params.Options & wmUseLruChannel) {
        auto byAge = [](const TVoice& a, const TVoice& b) { return a.LastUse < b.LastUse; };
        // The idle voice used longest ago wins; with none idle, the busy one used longest ago
        // takes the wave into its queue. With last uses 7, 3 and 5 and the second voice busy, the
        // third is chosen.
        TVoice* idle = nullptr;
        for (TVoice& v : FVoices)
            if (!v.Busy() && (idle == nullptr || byAge(v, *idle))) idle = &v;
        voice = idle != nullptr ? idle : &*std::min_element(FVoices.begin(), FVoices.end(), byAge);
    } else {
        if (params.Channel < 0 || params.Channel >= kWaveMixChannels)
            throw EWaveMixError("Invalid channel");
        voice = &FVoices[static_cast<size_t>(params.Channel)];
    }
    // Queueing counts as a use too, so repeated plays on busy voices go round them instead of
    // piling up on one.
    voice->LastUse = ++FUseCounter;
    TQueued next{found->second, params.Loops};
    if (voice->Busy())
        voice->Queue.push_back(std::move(next));
    else
        Start(*voice, std::move(next));
}

void TWaveMix::FlushChannels() {
    std::lock_guard lock(FMutex);
    for (TVoice& voice : FVoices) {
        voice.Queue.clear();
        voice.Wave.reset();
    }
}

bool TWaveMix::ChannelBusy(int channel) const {
    std::lock_guard lock(FMutex);
    return channel >= 0 && channel < kWaveMixChannels &&
           FVoices[static_cast<size_t>(channel)].Busy();
}

bool TWaveMix::AnyChannelBusy() const {
    std::lock_guard lock(FMutex);
    return std::any_of(FVoices.begin(), FVoices.end(), [](const TVoice& v) { return v.Busy(); });
}

void TWaveMix::Start(TVoice& voice, TQueued next) {
    // Wave frames per output frame in 32.32 fixed point: half the output rate gives 0x80000000,
    // the same rate exactly 1 << 32, which MixVoice tests for.
    voice.Step = (static_cast<uint64_t>(next.Wave->SampleRate) << 32) / kOutputRate;
    voice.Wave = std::move(next.Wave);
    voice.Position = 0;
    voice.LoopsLeft = next.Loops;
}

void TWaveMix::Advance(TVoice& voice) {
    voice.Wave.reset();
    if (voice.Queue.empty()) return;
    TQueued next = std::move(voice.Queue.front());
    voice.Queue.pop_front();
    Start(voice, std::move(next));
}

// Adds to what the buffer already holds and does not clip the sums.
void TWaveMix::MixInto(int32_t* mix, size_t frames, TPull) {
    std::lock_guard lock(FMutex);
    for (TVoice& voice : FVoices) MixVoice(voice, mix, frames);
}

void TWaveMix::MixVoice(TVoice& voice, int32_t* mix, size_t frames) {
    size_t i = 0;
    // Goes round again when a repeat or a queued wave begins inside the block, so no gap opens
    // between them. Once the voice runs out, the remaining frames are left untouched.
    while (i < frames && voice.Wave) {
        const TWavePcm& wave = *voice.Wave;
        const uint64_t end = static_cast<uint64_t>(wave.Frames) << 32;
        if (voice.Step == 1ull << 32) {
            // Same rate as the output: whole frames, no interpolation.
            size_t frame = static_cast<size_t>(voice.Position >> 32);
            const size_t count = std::min(frames - i, wave.Frames - frame);
            for (size_t k = 0; k < count; ++k, ++frame, ++i) {
                mix[2 * i] += wave.Sample(frame, 0);
                mix[2 * i + 1] += wave.Sample(frame, 1);
            }
            voice.Position = static_cast<uint64_t>(frame) << 32;
        } else {
            // Another rate: linear interpolation between neighbouring frames.
            for (; i < frames && voice.Position < end; ++i, voice.Position += voice.Step) {
                const size_t frame = static_cast<size_t>(voice.Position >> 32);
                const auto fraction = static_cast<int64_t>(voice.Position & 0xFFFFFFFFu);
                // The last frame has no neighbour and is held instead of reading past the samples.
                const size_t following = frame + 1 < wave.Frames ? frame + 1 : frame;
                for (int c = 0; c < 2; ++c) {
                    const int a = wave.Sample(frame, c);
                    const int b = wave.Sample(following, c);
                    // The product needs 64 bits. Halfway between 100 and 200 the fraction is
                    // 0x80000000, which adds 50.
                    mix[2 * i + c] += a + static_cast<int>(((b - a) * fraction) >> 32);
                }
            }
        }
        if (voice.Position < end) continue;
        // LoopsLeft counts the repeats after the first pass. A wave without frames must go on to
        // Advance even when endless, or this loop would never end.
        if (voice.LoopsLeft != 0 && wave.Frames != 0) {
            if (voice.LoopsLeft != kWaveMixLoopEndless) --voice.LoopsLeft;
            // Subtracting the length, not setting 0, carries the overshoot into the next pass and
            // keeps a resampled loop in time.
            voice.Position -= end;
        } else {
            Advance(voice);
        }
    }
}

}  // namespace jigsaw
