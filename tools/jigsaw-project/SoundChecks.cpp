#include "SoundChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/Exception.h"
#include "project/SoundIDFormatAssoc.h"
#include "sound/DecoderModule.h"
#include "sound/DecoderModuleLoader.h"
#include "sound/MidiSequence.h"
#include "sound/TempFiles.h"
#include "sound/WaveFile.h"

namespace jigsaw::tool {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// What a wave file's format chunk says, and where its sound data lies.
struct TWaveLayout {
    bool HasFormat = false;
    uint16_t Tag = 0;  // the sub-format of an extensible file
    bool Extensible = false;
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint16_t Bits = 0;
    std::span<const uint8_t> Data;

    [[nodiscard]] std::string Describe() const {
        std::string kind = Tag == kTagPcm     ? std::to_string(Bits) + "-bit PCM"
                           : Tag == kTagFloat ? std::to_string(Bits) + "-bit floating point"
                                              : "format " + std::to_string(Tag) + " (" +
                                                    std::to_string(Bits) + " bits)";
        if (Extensible) kind += ", extensible";
        return kind + ", " + std::to_string(Channels) + " channel" + (Channels == 1 ? "" : "s") +
               ", " + std::to_string(SampleRate) + " Hz";
    }
};

// The chunks walked as the player's reader walks them.
TWaveLayout ReadLayout(std::span<const uint8_t> image) {
    TWaveLayout layout;
    const uint8_t* base = image.data();
    const size_t size = image.size();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return layout;
    size_t pos = 12;
    bool haveData = false;
    while (size - pos >= 8) {
        const uint8_t* chunk = base + pos;
        const size_t length = U32(chunk + 4);
        const size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && length <= available) {
            layout.HasFormat = true;
            layout.Tag = U16(chunk + 8);
            layout.Channels = U16(chunk + 10);
            layout.SampleRate = U32(chunk + 12);
            layout.Bits = U16(chunk + 22);
            if (layout.Tag == kTagExtensible && length >= 40) {
                layout.Extensible = true;
                layout.Tag = U16(chunk + 32);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            haveData = true;
            layout.Data = image.subspan(pos + 8, std::min(length, available));
        }
        if (length >= available) break;
        pos += 8 + length + (length & 1);
    }
    return layout;
}

// One sample of the data as signed 16 bits, for the formats that are converted.
int16_t Sample16(const uint8_t* p, const TWaveLayout& layout) {
    if (layout.Tag == kTagFloat) {
        double v;
        if (layout.Bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        } else {
            std::memcpy(&v, p, 8);
        }
        if (!std::isfinite(v)) v = 0;
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    // Integer PCM wider than 16 bits: its two most significant bytes.
    const size_t bytes = layout.Bits / 8;
    return static_cast<int16_t>(p[bytes - 2] | (p[bytes - 1] << 8));
}

bool Convertible(const TWaveLayout& layout) {
    const bool pcm = layout.Tag == kTagPcm && (layout.Bits == 24 || layout.Bits == 32);
    const bool real = layout.Tag == kTagFloat && (layout.Bits == 32 || layout.Bits == 64);
    return (pcm || real) && (layout.Channels == 1 || layout.Channels == 2) &&
           layout.SampleRate >= 4000 && layout.SampleRate <= 192000 && !layout.Data.empty();
}

// MP3 and WMA sounds opened by the player's decoder module as a channel opens them; a decoder
// that cannot be had says why. Answers false, with nothing checked, when the module itself
// cannot be loaded (the project is still playable where the player finds one).
bool CheckWithDecoderModule(const TWaveData& wave, uint8_t code, const std::string& name,
                            std::string& unchecked) {
    IDecoderModule* module = TDecoderModuleLoader::Shared().Get();
    if (module == nullptr) {
        unchecked = TDecoderModuleLoader::Shared().Error();
        return false;
    }
    TDecoderOpening opening;
    if (code == kSoundCodeMP3) {
        opening = module->OpenMpeg(wave.Data);
    } else {
        const std::string path = CreateTempFile(".wma", wave.Data);
        opening = module->OpenWma(path);
        DeleteTempFile(path);
    }
    if (!opening.Decoder)
        throw std::runtime_error(name + ": " + (code == kSoundCodeMP3 ? "an MP3" : "a WMA") +
                                 " file the player cannot play: " + opening.Error);
    return true;
}

}  // namespace

std::vector<uint8_t> PlayableWave(std::vector<uint8_t> bytes, const std::string& name,
                                  std::optional<std::string>& converted) {
    converted.reset();
    std::string reason;
    try {
        (void)ParseWaveFile(bytes);
        return bytes;
    } catch (const Exception& e) {
        reason = e.Message();
    }
    const TWaveLayout layout = ReadLayout(bytes);
    if (!layout.HasFormat || !Convertible(layout))
        throw std::runtime_error(
            name + ": a wave file the player cannot play" +
            (layout.HasFormat ? " (" + layout.Describe() + ")" : std::string()) + ": " + reason +
            "; the tool converts 24- and 32-bit PCM and floating-point sound to 16-bit PCM, "
            "mono or stereo, at 4000 to 192000 Hz");
    const size_t sampleBytes = layout.Bits / 8;
    const size_t frameBytes = sampleBytes * layout.Channels;
    const size_t frames = layout.Data.size() / frameBytes;
    std::vector<int16_t> samples(frames * layout.Channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = Sample16(layout.Data.data() + i * sampleBytes, layout);
    converted = layout.Describe();
    return WriteWaveFile(layout.SampleRate, layout.Channels, samples, 16);
}

void MakeSoundsPlayable(TJigsawProject2& project, const std::function<std::string(size_t)>& label,
                        std::vector<std::string>& notes) {
    for (size_t i = 0; i < project.Waves.size(); ++i) {
        TWaveData& wave = project.Waves[i];
        switch (project.SoundFormats.FormatOf(wave.ID)) {
            case kSoundCodeWAV: {
                std::optional<std::string> from;
                wave.Data = PlayableWave(std::move(wave.Data), label(i), from);
                if (from)
                    notes.push_back(label(i) + ": converted from " + *from +
                                    " to 16-bit PCM, which the player plays");
                break;
            }
            case kSoundCodeMIDI:
                try {
                    (void)TMidiSequence::Parse(wave.Data);
                } catch (const Exception& e) {
                    throw std::runtime_error(
                        label(i) + ": a MIDI file the player cannot play: " + e.Message());
                }
                break;
            case kSoundCodeMP3:
            case kSoundCodeWMA: {
                std::string unchecked;
                if (!CheckWithDecoderModule(wave, project.SoundFormats.FormatOf(wave.ID), label(i),
                                            unchecked))
                    notes.push_back(label(i) +
                                    ": not checked, as the player's decoder module "
                                    "cannot be loaded here (" +
                                    unchecked + ")");
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace jigsaw::tool
