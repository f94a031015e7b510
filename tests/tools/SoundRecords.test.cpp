// The sounds new and pack store: read with the player's own readers, and wave files it cannot
// play converted to 16-bit PCM or refused by name.

#include <gtest/gtest.h>

#include <cstring>

#include "RunTool.h"
#include "SoundFixtures.h"
#include "base/Files.h"
#include "graphics/Jpeg.h"
#include "project/JigsawProject2.h"
#include "sound/WaveFile.h"

namespace jigsaw::tool::test {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// A wave file of the given format around `data`; an extensible one names `tag` as its
// sub-format.
std::vector<uint8_t> Wave(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                          const std::vector<uint8_t>& data, bool extensible = false) {
    std::vector<uint8_t> fmt;
    Put16(fmt, extensible ? 0xFFFE : tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, channels * bits / 8);
    Put16(fmt, bits);
    if (extensible) {
        Put16(fmt, 22);
        Put16(fmt, bits);
        Put32(fmt, channels == 1 ? 4 : 3);
        Put16(fmt, tag);
        const uint8_t guid[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (uint8_t b : guid) fmt.push_back(b);
    }
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    Put32(out, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, uint32_t(fmt.size()));
    for (uint8_t b : fmt) out.push_back(b);
    PutId(out, "data");
    Put32(out, uint32_t(data.size()));
    for (uint8_t b : data) out.push_back(b);
    return out;
}

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}
std::vector<uint8_t> Doubles(std::initializer_list<double> values) {
    std::vector<uint8_t> out(values.size() * 8);
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

TEST(SoundRecords, WavesThePlayerCannotPlayAreConvertedTo16BitPcm) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(TBitmap32(80, 60)));
    const struct {
        std::vector<uint8_t> File;
        std::string From;
        uint16_t Channels;
        std::vector<int> Samples;  // of the converted sound, in order
    } cases[] = {
        {Wave(1, 2, 44100, 24, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80}),
         "24-bit PCM, 2 channels, 44100 Hz",
         2,
         {0x1234, -0x8000}},
        {Wave(1, 1, 22050, 32, {0, 0, 0xFF, 0x7F, 0, 0, 0x00, 0xC0}),
         "32-bit PCM, 1 channel, 22050 Hz",
         1,
         {0x7FFF, -0x4000}},
        {Wave(3, 1, 48000, 32, Floats({0.5f, -1.0f, 2.0f})),
         "32-bit floating point, 1 channel, 48000 Hz",
         1,
         {16384, -32767, 32767}},
        {Wave(3, 2, 48000, 64, Doubles({0.25, -0.25})),
         "64-bit floating point, 2 channels, 48000 Hz",
         2,
         {8192, -8192}},
        {Wave(1, 2, 44100, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, true),
         "24-bit PCM, extensible, 2 channels, 44100 Hz",
         2,
         {0x4000, -0x4000}},
    };
    for (const auto& c : cases) {
        WriteFileBytes(dir / "snap.wav", c.File);
        const TToolResult r =
            RunTool("new " + Quote(dir / "a.jpg") + " --sound snap=" + Quote(dir / "snap.wav") +
                    " -o " + Quote(dir / "g.prj"));
        ASSERT_EQ(r.ExitCode, 0) << c.From << ": " << r.Err;
        EXPECT_NE(r.Out.find(dir / "snap.wav" + ": converted from " + c.From +
                             " to 16-bit PCM, which the player plays"),
                  std::string::npos)
            << r.Out;
        TMemoryStream stream(ReadFileBytes(dir / "g.prj"));
        TJigsawProject2 p;
        p.LoadFromStream(stream);
        ASSERT_EQ(p.Waves.size(), 1u);
        const TWavePcm pcm = ParseWaveFile(p.Waves[0].Data);
        EXPECT_EQ(pcm.BitsPerSample, 16);
        EXPECT_EQ(pcm.Channels, c.Channels);
        std::vector<int> samples;
        for (size_t f = 0; f < pcm.Frames; ++f)
            for (int ch = 0; ch < pcm.Channels; ++ch) samples.push_back(pcm.Sample(f, ch));
        EXPECT_EQ(samples, c.Samples) << c.From;
    }
}

TEST(SoundRecords, SoundsNoneCanPlayAreRefusedByFileAndFormat) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(TBitmap32(80, 60)));
    const std::vector<uint8_t> noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    const struct {
        std::string Option;
        std::vector<uint8_t> File;
        std::string Message;
    } cases[] = {
        {"--sound snap=", Wave(2, 1, 8000, 4, std::vector<uint8_t>(100, 0)),
         ": a wave file the player cannot play (format 2 (4 bits), 1 channel, 8000 Hz): "
         "Unsupported wave format: only 8 and 16 bit PCM can be played; the tool converts"},
        {"--sound snap=", Wave(1, 6, 48000, 16, std::vector<uint8_t>(120, 0)),
         ": a wave file the player cannot play (16-bit PCM, 6 channels, 48000 Hz): Unsupported "
         "wave format: only mono and stereo can be played"},
        {"--sound snap=", noFormat,
         ": a wave file the player cannot play: The wave file has no format chunk"},
        {"--music ",
         {'M', 'T', 'h', 'd', 0, 0, 0, 6},
         ": a MIDI file the player cannot play: The MIDI file is damaged"},
        {"--music ",
         {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 'n', 'o', ' ', 's', 'o', 'u', 'n', 'd'},
         ": an MP3 file the player cannot play: "},
    };
    for (const auto& c : cases) {
        const std::string file = dir / (c.Option == "--sound snap=" ? "snap.wav"
                                        : c.File[0] == 'M'          ? "tune.mid"
                                                                    : "tune.mp3");
        WriteFileBytes(file, c.File);
        const TToolResult r = RunTool("new " + Quote(dir / "a.jpg") + " " + c.Option + Quote(file) +
                                      " -o " + Quote(dir / "g.prj"));
        EXPECT_EQ(r.ExitCode, 1) << c.Message;
        EXPECT_TRUE(r.Err.starts_with(file + c.Message)) << r.Err;
        EXPECT_FALSE(std::filesystem::exists(dir / "g.prj"));
    }
}

// MP3 and WMA files go through the player's decoder module, which takes real ones.
TEST(SoundRecords, MpegAndWindowsMediaMusicThePlayerDecodesIsTaken) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(TBitmap32(80, 60)));
    const std::pair<std::string, std::vector<uint8_t>> files[] = {
        {"tune.mp3", jigsaw::test::EncodeMpeg(440, 0.5, 44100, 2)},
        {"tune.wma", jigsaw::test::EncodeWma(440, 0.5, 44100)}};
    for (const auto& [name, bytes] : files) {
        if (bytes.empty()) continue;  // no encoder for it here
        WriteFileBytes(dir / name, bytes);
        const TToolResult r = RunTool("new " + Quote(dir / "a.jpg") + " --music " +
                                      Quote(dir / name) + " -o " + Quote(dir / "g.prj"));
        EXPECT_EQ(r.ExitCode, 0) << name << ": " << r.Err;
        EXPECT_EQ(r.Out.find("not checked"), std::string::npos) << r.Out;
    }
}

TEST(SoundRecords, PackConvertsAndChecksTheRecordsOfItsManifest) {
    TScratchDir dir;
    WriteFileBytes(dir / "a.jpg", EncodeJpeg(TBitmap32(80, 60)));
    WriteFileBytes(dir / "deep.wav", Wave(1, 1, 44100, 24, {0, 0, 0x10, 0, 0, 0xF0}));
    WriteFileBytes(dir / "bad.wav", Wave(2, 1, 8000, 4, std::vector<uint8_t>(10, 0)));
    // Without SoundFormats the identifier makes the sound a WAV, for the tool as for the player.
    auto manifest = [&](const std::string& wave, bool formats = true) {
        const std::string text = R"({"Pictures": [{"ID": 1, "Name": "A", "File": "a.jpg"}],
            "Waves": [{"ID": 5, "Name": "W", "File": ")" +
                                 wave + "\"}]" +
                                 (formats ? R"(, "SoundFormats": [{"ID": 5, "Code": 1}])" : "") +
                                 "}";
        WriteFileBytes(dir / "m.json",
                       std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        return RunTool("pack " + Quote(dir / "m.json") + " -o " + Quote(dir / "g.prj"));
    };
    const TToolResult deep = manifest("deep.wav");
    ASSERT_EQ(deep.ExitCode, 0) << deep.Err;
    EXPECT_NE(deep.Out.find("Waves[0]: converted from 24-bit PCM, 1 channel, 44100 Hz to 16-bit"),
              std::string::npos)
        << deep.Out;
    for (const bool formats : {true, false}) {
        const TToolResult bad = manifest("bad.wav", formats);
        EXPECT_EQ(bad.ExitCode, 1) << formats;
        EXPECT_TRUE(bad.Err.starts_with("Waves[0]: a wave file the player cannot play (format 2"))
            << bad.Err;
    }
    const TToolResult derived = manifest("deep.wav", false);
    ASSERT_EQ(derived.ExitCode, 0) << derived.Err;
    EXPECT_NE(derived.Out.find("Waves[0]: converted from 24-bit PCM"), std::string::npos)
        << derived.Out;
}

}  // namespace
}  // namespace jigsaw::tool::test
