/*
 * Builds wave files byte by byte and checks what the parser makes of them. The helpers nest:
 * numbers go into chunk bodies, chunks are appended to a list, and Riff puts the file header in
 * front. Sound files must come back with the right rate, frames and samples, and damaged ones must
 * raise EWaveMixError. The parsed Samples are raw bytes, while Sample answers a 16-bit value for a
 * frame and side.
 */
#include "sound/WaveFile.h"

#include <gtest/gtest.h>

#include <string>

#include "sound/SoundErrors.h"

namespace jigsaw {
namespace {

// Little helpers to assemble wave files chunk by chunk.
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    // Wave files store the low byte first: 0x1234 becomes 0x34, 0x12.
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, static_cast<uint16_t>(x));
    Put16(v, static_cast<uint16_t>(x >> 16));
}
// A claimed size of 0 or more is written in place of the real one, to make damaged files; it is 64
// bits wide so that 0xFFFFFFFF stays distinct from the -1 default. No pad byte is added, so after
// an odd body the caller appends it.
void Chunk(std::vector<uint8_t>& v, const char* id, const std::vector<uint8_t>& body,
           int64_t claimed = -1) {
    // Copies exactly four characters, so a shorter id needs its trailing blank, as in "fmt ".
    v.insert(v.end(), id, id + 4);
    Put32(v, claimed < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimed));
    v.insert(v.end(), body.begin(), body.end());
}
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::vector<uint8_t> f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per frame. For 44100 Hz, 2 channels and 16 bits they are 176400
    // and 4.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}
std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    // The size field counts what comes after it: the four letters of WAVE and the chunks.
    Put32(v, static_cast<uint32_t>(chunks.size() + 4));
    v.insert(v.end(), {'W', 'A', 'V', 'E'});
    v.insert(v.end(), chunks.begin(), chunks.end());
    return v;
}

TEST(WaveFile, WrittenFilesReadBackInEverySupportedLayout) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 256};
    for (uint16_t bits : {8, 16}) {
        for (uint16_t channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(channels) + " channels");
            const TWavePcm pcm = ParseWaveFile(WriteWaveFile(22050, channels, samples, bits));
            EXPECT_EQ(pcm.SampleRate, 22050u);
            EXPECT_EQ(pcm.Frames, samples.size() / channels);
            // 8-bit keeps the top byte only.
            const int step = bits == 8 ? 256 : 1;
            // Frame 1 is read on its last channel: index 1 * 2 + 1 = 3 in stereo, index 1 in mono.
            // With 8 bits, 32767 comes back as 127 * 256 = 32512 and 1000 as 3 * 256 = 768.
            EXPECT_EQ(pcm.Sample(1, channels - 1), (samples[channels == 2 ? 3 : 1] / step) * step);
            // Mono answers its one channel for both sides.
            if (channels == 1) {
                EXPECT_EQ(pcm.Sample(2, 1), pcm.Sample(2, 0));
            }
        }
    }
}

TEST(WaveFile, SkipsForeignChunksWithTheirPadByteAndReadsExtensiblePcm) {
    // Tag 0xFFFE marks the extensible layout, where the real coding is named by the start of the
    // sub-format.
    std::vector<uint8_t> fmt = Fmt(0xFFFE, 1, 8000, 16);
    Put16(fmt, 22);  // extension size, valid bits, channel mask, sub-format GUID
    Put16(fmt, 16);
    Put32(fmt, 4);
    Put16(fmt, 1);
    // Pads the body to the 40 bytes of an extensible format. The rest of the sub-format stays
    // zero, so the file reads as PCM by its leading code 1 alone.
    fmt.resize(40, 0);
    std::vector<uint8_t> chunks;
    Chunk(chunks, "LIST", {1, 2, 3});  // odd: one pad byte follows
    chunks.push_back(0);
    Chunk(chunks, "fmt ", fmt);
    // Low byte first these are 0x1234 and 0xEDCC, and the second is -0x1234 as a signed 16-bit
    // number.
    Chunk(chunks, "data", {0x34, 0x12, 0xCC, 0xED});
    const TWavePcm pcm = ParseWaveFile(Riff(chunks));
    EXPECT_EQ(pcm.SampleRate, 8000u);
    ASSERT_EQ(pcm.Frames, 2u);
    EXPECT_EQ(pcm.Sample(0, 0), 0x1234);
    EXPECT_EQ(pcm.Sample(1, 0), -0x1234);
}

TEST(WaveFile, DataChunkClaimingMoreThanTheFileIsCutToTheWholeFramesPresent) {
    std::vector<uint8_t> chunks;
    Chunk(chunks, "fmt ", Fmt(1, 2, 44100, 16));
    // Nine bytes are present at 4 bytes a frame: two whole frames are kept and the ninth byte is
    // dropped.
    Chunk(chunks, "data", {1, 0, 2, 0, 3, 0, 4, 0, 5}, 0xFFFFFFFF);
    const TWavePcm pcm = ParseWaveFile(Riff(chunks));
    EXPECT_EQ(pcm.Frames, 2u);
    EXPECT_EQ(pcm.Samples.size(), 8u);
}

TEST(WaveFile, DamagedOrUnsupportedFilesGiveAClearError) {
    auto with = [](const std::vector<uint8_t>& fmt, bool data = true) {
        std::vector<uint8_t> chunks;
        Chunk(chunks, "fmt ", fmt);
        if (data) Chunk(chunks, "data", {0, 0, 0, 0});
        return Riff(chunks);
    };
    std::vector<uint8_t> fmtBeyondEnd;
    // Claims 4000 bytes where 16 follow.
    Chunk(fmtBeyondEnd, "fmt ", Fmt(1, 1, 44100, 16), 4000);
    std::vector<uint8_t> dataOnly;
    Chunk(dataOnly, "data", {0, 0});
    std::vector<uint8_t> badTag = {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<uint8_t> notWave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Message;
    } cases[] = {
        {"empty", {}, "Not a RIFF wave file"},
        {"RIFX", badTag, "Not a RIFF wave file"},
        {"not WAVE", notWave, "Not a RIFF wave file"},
        {"header only", Riff({}), "The wave file has no format chunk"},
        {"format too short", with(std::vector<uint8_t>(14, 0)),
         "The wave file's format is damaged"},
        {"format beyond end", Riff(fmtBeyondEnd), "The wave file's format is damaged"},
        {"float samples", with(Fmt(3, 1, 44100, 32)), "only 8 and 16 bit PCM"},
        {"ADPCM", with(Fmt(2, 1, 22050, 4)), "only 8 and 16 bit PCM"},
        {"24 bits", with(Fmt(1, 2, 44100, 24)), "only 8 and 16 bit PCM"},
        {"no channels", with(Fmt(1, 0, 44100, 16)), "only mono and stereo"},
        {"six channels", with(Fmt(1, 6, 44100, 16)), "only mono and stereo"},
        {"rate 0", with(Fmt(1, 1, 0, 16)), "sample rate is out of range"},
        {"rate 1 MHz", with(Fmt(1, 1, 1000000, 16)), "sample rate is out of range"},
        {"no data", with(Fmt(1, 1, 44100, 16), false), "The wave file has no sound data"},
        {"data before any format", Riff(dataOnly), "The wave file has no format chunk"},
    };
    // Message may be just a part of the error's text, since it is searched for and not compared
    // whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            (void)ParseWaveFile(c.Bytes);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EWaveMixError& e) {
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
        }
    }
}

TEST(WaveFile, EveryTruncationEitherReadsOrFailsCleanly) {
    const std::vector<int16_t> samples(64, 5000);
    const std::vector<uint8_t> file = WriteWaveFile(11025, 2, samples);
    // Both ends count: size 0 is the empty file and the last round is the complete one.
    for (size_t size = 0; size <= file.size(); ++size) {
        try {
            const TWavePcm pcm = ParseWaveFile(std::span(file).first(size));
            // Both sides are in bytes: a cut file must not yield more sound than it holds. An
            // error of another type would escape the handler and fail the test.
            EXPECT_LE(pcm.Samples.size(), size);
        } catch (const EWaveMixError&) {
        }
    }
}

}  // namespace
}  // namespace jigsaw
