#include "sound/VxMediaPlayerCollection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ChannelTest.h"

namespace jigsaw {
namespace {

using test::Pull;

TEST(SoundFormat, StoredCodesMapToFormatsWithThreeAndFourSwapped) {
    // Codes 3 and 4 are the pair to watch: 3 gives sfWMA and 4 gives sfMP3. Codes past 4, up to
    // the largest 32-bit value, give sfUnknown.
    const struct {
        uint32_t Code;
        TSoundFormat Format;
    } cases[] = {{0, sfUnknown}, {1, sfWAV},     {2, sfMIDI},      {3, sfWMA},
                 {4, sfMP3},     {5, sfUnknown}, {255, sfUnknown}, {0xFFFFFFFF, sfUnknown}};
    for (const auto& c : cases) EXPECT_EQ(SoundFormatFromCode(c.Code), c.Format) << c.Code;
}

TEST(VxMediaPlayerCollection, ChannelsTakeTheCollectionsParentAndMixerAndBadIndexesAnswerNone) {
    auto output = TAudioOutput::CreateManual();
    TSoundHost host(output), otherHost(output);
    TWaveMix mix(output), otherMix(output);
    TVxMediaPlayerCollection channels;
    EXPECT_EQ(channels.Count(), 0);
    EXPECT_EQ(channels.Items(0), nullptr);  // a project without sounds plays nothing
    channels.SetParent(&host);
    channels.SetWaveMix(&mix);
    TVxMediaPlayer& first = channels.Add();
    TVxMediaPlayer& second = channels.Add();
    EXPECT_EQ(first.Parent(), &host);
    EXPECT_EQ(second.WaveMix(), &mix);
    EXPECT_EQ(channels.Items(1), &second);
    EXPECT_EQ(channels.Items(-1), nullptr);
    EXPECT_EQ(channels.Items(2), nullptr);
    // Replacing the parent or mixer must also reach channels added earlier, not just those added
    // from now on.
    channels.SetParent(&otherHost);
    channels.SetWaveMix(&otherMix);
    EXPECT_EQ(first.Parent(), &otherHost);
    EXPECT_EQ(second.Parent(), &otherHost);
    EXPECT_EQ(first.WaveMix(), &otherMix);
    channels.Clear();
    EXPECT_EQ(channels.Count(), 0);
}

using SoundChannels = test::ChannelTest;

TEST_F(SoundChannels, AnUnknownFormatAcceptsEverythingAndDoesNothing) {
    // Nothing here sets a format, which would switch the mixer on, so it is activated by hand. The
    // silence below then comes from the unknown format and not from an idle mixer.
    Mix.SetActivated(true);
    TVxMediaPlayer& channel = Channels.Add();
    EXPECT_EQ(channel.SoundFormat(), sfUnknown);
    channel.LoadFromBytes(test::ConstantWave(1000, 100));
    channel.SetContinue(true);
    channel.Play();
    EXPECT_EQ(test::Rms(Pull(*Output, 100)), 0);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.Position(), 0);
    EXPECT_EQ(channel.Length(), 0);
    channel.Stop();
    EXPECT_EQ(channel.Wave(), 0u);
    EXPECT_EQ(channel.MediaPlayer(), nullptr);
    EXPECT_EQ(channel.MPEGPlayer(), nullptr);
    EXPECT_TRUE(Temp.Files().empty());
}

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
// empty vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(SoundChannels, TemporaryFilesAreReplacedOnReloadAndGoneAfterClear) {
    const std::vector<uint8_t> tune = test::TwoNoteTune();
    TVxMediaPlayer& midi = AddChannel(sfMIDI, tune);
    const std::vector<uint8_t> wmaBytes = test::EncodeWma(440, 0.2, 22050);
    // Without an encoder the channel keeps the unknown format, which accepts empty data and writes
    // no file, so the MIDI half of the test still runs.
    TVxMediaPlayer& wma = AddChannel(wmaBytes.empty() ? sfUnknown : sfWMA, wmaBytes);

    const std::filesystem::path midiPath = midi.TempFileName();
    EXPECT_EQ(midiPath.parent_path(), Temp.Path());
    EXPECT_TRUE(midiPath.filename().string().starts_with("pzz"));
    EXPECT_EQ(midiPath.extension(), ".mid");
    EXPECT_EQ(ReadFile(midiPath), tune);
    struct stat info {};
    ASSERT_EQ(stat(midiPath.c_str(), &info), 0);
    // The mask keeps the permission bits alone: the owner may read and write the file, and nobody
    // else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    if (!wmaBytes.empty()) {
        EXPECT_EQ(std::filesystem::path(wma.TempFileName()).extension(), ".wma");
        EXPECT_EQ(Temp.Files().size(), 2u);
    }

    // The tune is running when it is reloaded, so the reload has to stop the device before its
    // file goes.
    midi.Play();
    (void)Pull(*Output, 1000);
    midi.LoadFromBytes(tune);  // stops, deletes the old file, writes a new one
    EXPECT_NE(midi.TempFileName(), midiPath.string());
    EXPECT_FALSE(std::filesystem::exists(midiPath));
    EXPECT_TRUE(std::filesystem::exists(midi.TempFileName()));
    EXPECT_FALSE(midi.isPlaying());

    Channels.Clear();
    EXPECT_TRUE(Temp.Files().empty());
}

TEST_F(SoundChannels, DamagedSoundsOfEveryFormatFailToLoadWithoutHarm) {
    const std::vector<uint8_t> text(2000, 'x');
    // The header claims the largest possible size, yet no chunk follows it.
    const std::vector<uint8_t> riffOnly = {'R',  'I',  'F', 'F', 0xFF, 0xFF,
                                           0xFF, 0xFF, 'W', 'A', 'V',  'E'};
    // A complete MIDI header of length 6: format 1, 9 tracks, division 0x01E0 = 480. None of the
    // nine tracks follows.
    const std::vector<uint8_t> midiHeaderOnly = {'M', 'T', 'h', 'd', 0, 0, 0,
                                                 6,   0,   1,   0,   9, 1, 0xE0};
    for (TSoundFormat format : {sfWAV, sfMIDI, sfMP3, sfWMA}) {
        for (const std::vector<uint8_t>& bytes :
             {std::vector<uint8_t>{}, text, riffOnly, midiHeaderOnly}) {
            SCOPED_TRACE(std::to_string(format) + ", " + std::to_string(bytes.size()) + " bytes");
            TVxMediaPlayer& channel = Channels.Add();
            channel.SetSoundFormat(format);
            // The formats raise different error types, so the common base class is what gets
            // checked.
            EXPECT_THROW(channel.LoadFromBytes(bytes), Exception);
            // Playing the channel again raises the device's error or does nothing; it never
            // crashes, and it never sounds.
            try {
                channel.Play();
            } catch (const Exception&) {
            }
            EXPECT_EQ(test::Rms(Pull(*Output, 1000)), 0);
            // Stop has to be harmless on a channel whose load failed.
            channel.Stop();
        }
    }
    Channels.Clear();
    EXPECT_TRUE(Temp.Files().empty());
}

TEST(VxMediaPlayerCollection, OnTheDeviceARepeatingTuneLoopsThroughItsReportsUnderEventSounds) {
    // The real pipeline at real time: the device's thread pulls without waiting, the decoding
    // thread keeps ahead of it, and the reports loop the tune on this thread.
    test::TScopedAudioEnvironment environment;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test::TScopedTempDir temp;
    auto output = TAudioOutput::Shared();
    TSoundHost host(output);
    TWaveMix mix(output);
    std::atomic<size_t> sounding = 0;
    output->SetTap([&](const int16_t* samples, size_t frames) {
        sounding += static_cast<size_t>(
            std::count_if(samples, samples + 2 * frames, [](int16_t v) { return v != 0; }));
    });
    TVxMediaPlayerCollection channels;
    channels.SetParent(&host);
    channels.SetWaveMix(&mix);
    TVxMediaPlayer& music = channels.Add();
    music.SetSoundFormat(sfMIDI);
    music.LoadFromBytes(test::TwoNoteTune());
    music.SetContinue(true);
    TVxMediaPlayer& click = channels.Add();
    click.SetSoundFormat(sfWAV);
    click.LoadFromBytes(test::ConstantWave(1000, 2000));

    music.Play();
    size_t reports = 0;
    int polls = 0;
    EXPECT_TRUE(test::WaitUntil([&] {
        reports += host.ProcessNotifications();
        if (++polls % 50 == 0) click.Play();
        return reports >= 3;  // the tune ended three times and was started again each time
    }));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(sounding, 2 * test::kTwoNoteTuneFrames);
    music.Stop();
    click.Stop();
    host.ProcessNotifications();
    EXPECT_FALSE(music.isPlaying());
    output->SetTap({});
}

}  // namespace
}  // namespace jigsaw
