/*
 * Converts between RIFF wave images and plain PCM samples. ParseWaveFile walks the chunks, checks
 * the format and copies out the whole frames; WriteWaveFile builds the header and samples in one
 * buffer. Both handle numbers byte by byte, so the host's byte order does not matter.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// The parameter type admits only four-character ids; their closing zero is not compared.
bool Is(const uint8_t* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

[[noreturn]] void Fail(const char* what) {
    throw EWaveMixError(what);
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutId(std::vector<uint8_t>& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

TWavePcm ParseWaveFile(std::span<const uint8_t> image) {
    const uint8_t* const base = image.data();
    const size_t size = image.size();
    if (size < 12 || !Is(base, "RIFF") || !Is(base + 8, "WAVE")) Fail("Not a RIFF wave file");

    TWavePcm pcm;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    // The RIFF size is ignored: the chunks end where the image ends.
    size_t pos = 12;
    while (size - pos >= 8) {
        const uint8_t* chunk = base + pos;
        const size_t length = U32(chunk + 4);
        // Cannot wrap, as the loop runs only with at least 8 bytes left for the chunk's header.
        const size_t available = size - pos - 8;
        if (Is(chunk, "fmt ")) {
            if (length < 16 || length > available) Fail("The wave file's format is damaged");
            uint16_t tag = U16(chunk + 8);
            pcm.Channels = U16(chunk + 10);
            pcm.SampleRate = U32(chunk + 12);
            pcm.BitsPerSample = U16(chunk + 22);
            // An extensible header keeps the real tag in the first two bytes of its sub-format
            // GUID, 24 bytes into the chunk's body. One shorter than 40 bytes keeps the extensible
            // tag and is refused below.
            if (tag == kFormatExtensible && length >= 40) tag = U16(chunk + 32);
            haveFormat = true;
            if (tag != kFormatPcm || (pcm.BitsPerSample != 8 && pcm.BitsPerSample != 16))
                Fail("Unsupported wave format: only 8 and 16 bit PCM can be played");
            if (pcm.Channels != 1 && pcm.Channels != 2)
                Fail("Unsupported wave format: only mono and stereo can be played");
            if (pcm.SampleRate < 4000 || pcm.SampleRate > 192000)
                Fail("Unsupported wave format: the sample rate is out of range");
        } else if (Is(chunk, "data") && data == nullptr) {
            data = chunk + 8;
            dataBytes = std::min(length, available);
        }
        // The chunk reaches the end of the image or claims to go beyond it. Past this point length
        // is below available, so the step below, pad byte included, never moves pos beyond size
        // and size - pos cannot wrap.
        if (length >= available) break;
        pos += 8 + length + (length & 1);
    }
    if (!haveFormat) Fail("The wave file has no format chunk");
    if (data == nullptr) Fail("The wave file has no sound data");

    // Worked out after the loop because the data chunk may come before the format. The checks
    // above leave 1, 2 or 4 bytes a frame, never 0. For 16-bit stereo, 1003 data bytes make 250
    // frames and the last 3 bytes are dropped.
    const size_t frameBytes = static_cast<size_t>(pcm.Channels) * (pcm.BitsPerSample / 8);
    pcm.Frames = dataBytes / frameBytes;
    pcm.Samples.assign(data, data + pcm.Frames * frameBytes);
    return pcm;
}

std::vector<uint8_t> WriteWaveFile(uint32_t sampleRate, uint16_t channels,
                                   std::span<const int16_t> samples, uint16_t bitsPerSample) {
    const uint32_t bytesPerSample = bitsPerSample / 8;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    PutId(out, "RIFF");
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples and their pad byte. Three 8-bit samples give 36 + 3 + 1 = 40,
    // in a file of 48 bytes.
    Put32(out, 36 + dataBytes + (dataBytes & 1));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, sampleRate);
    Put32(out, sampleRate * channels * bytesPerSample);
    Put16(out, static_cast<uint16_t>(channels * bytesPerSample));
    Put16(out, bitsPerSample);
    PutId(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) {
        // Eight bits keep the high byte and move silence to 128: -32768 becomes 0, 0 becomes 128
        // and 32767 becomes 255.
        if (bitsPerSample == 8)
            out.push_back(static_cast<uint8_t>((s >> 8) + 128));
        else
            Put16(out, static_cast<uint16_t>(s));
    }
    // Chunks start at even offsets; the pad byte counts in the RIFF size but not in the data
    // chunk's own.
    if (dataBytes & 1) out.push_back(0);
    return out;
}

}  // namespace jigsaw
