#include <gtest/gtest.h>

#include "ChannelTest.h"
#include "sound/SoundErrors.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {
namespace {

using test::Frames;
using test::Pull;
using test::Rms;

// An MP3 channel with half a second of a 440 Hz tone, mono at 22.05 kHz, so that the decoder
// also has to resample and spread one channel over two.
class Mp3Channel : public test::ChannelTest {
  protected:
    TVxMediaPlayer* Channel = nullptr;

    void SetUp() override {
        const std::vector<uint8_t> mp3 = test::EncodeMpeg(440, 0.5, 22050, 1);
        if (mp3.empty()) GTEST_SKIP() << "no MPEG audio encoder in libavcodec";
        Channel = &AddChannel(sfMP3, mp3);
    }

    // Pulls until the player has stopped by itself, and answers what was heard.
    std::vector<int16_t> PlayToTheEnd() {
        std::vector<int16_t> heard;
        while (Channel->isPlaying() && heard.size() < 2 * Frames(5)) {
            const std::vector<int16_t> block = Pull(*Output, Frames(0.05));
            heard.insert(heard.end(), block.begin(), block.end());
            // A pull by hand waits for the decoder, so silence means everything was heard; the
            // decoding thread then ends the play on its own.
            if (Rms(block) == 0) test::WaitUntil([&] { return !Channel->isPlaying(); });
        }
        return heard;
    }
};

TEST_F(Mp3Channel, DecodesAToneOfTheRightPitchAndLength) {
    ASSERT_NE(Channel->MPEGPlayer(), nullptr);
    EXPECT_EQ(Channel->MPEGPlayer()->SourceChannels(), 1);
    EXPECT_EQ(Channel->Length(), 0);  // seconds, and the tone is half of one
    Channel->Play();
    EXPECT_TRUE(Channel->isPlaying());
    const std::vector<int16_t> heard = Pull(*Output, Frames(0.4));
    const std::vector<int16_t> left = test::Channel(heard, 0);
    EXPECT_EQ(left, test::Channel(heard, 1));
    EXPECT_GT(Rms(left), 5000);
    // 440 Hz crosses zero 880 times a second; 0.3 s from the middle of the tone.
    const size_t crossings =
        test::ZeroCrossings(std::span(left).subspan(Frames(0.05), Frames(0.3)));
    EXPECT_NEAR(static_cast<double>(crossings), 264.0, 6.0);
}

TEST_F(Mp3Channel, PlayedThreeTimesAfterEachEndItStartsAtItsStartEveryTime) {
    std::vector<std::vector<int16_t>> plays;
    for (int i = 0; i < 3; ++i) {
        Channel->Play();
        plays.push_back(PlayToTheEnd());
        EXPECT_FALSE(Channel->isPlaying());
        EXPECT_EQ(Channel->Position(), 0);  // not playing
    }
    const size_t opening = 2 * Frames(0.1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(plays[i].size(), 2 * Frames(0.5)) << "play " << i;
        EXPECT_TRUE(std::equal(plays[0].begin(), plays[0].begin() + static_cast<ptrdiff_t>(opening),
                               plays[i].begin()))
            << "play " << i;
    }
}

TEST_F(Mp3Channel, StoppedPartWayItResumesWhereItStopped) {
    Channel->Play();
    const std::vector<int16_t> whole = PlayToTheEnd();
    const auto sounding = [](const std::vector<int16_t>& s) {
        return s.size() - static_cast<size_t>(std::count(s.begin(), s.end(), 0));
    };
    Channel->Play();
    const std::vector<int16_t> start = Pull(*Output, Frames(0.2));
    Channel->Stop();
    EXPECT_FALSE(Channel->isPlaying());  // the decoding thread has ended
    EXPECT_EQ(Rms(Pull(*Output, Frames(0.1))), 0);
    Channel->Play();
    const std::vector<int16_t> rest = PlayToTheEnd();
    // What is left is the rest of the tone, not the whole of it.
    EXPECT_LT(sounding(rest), sounding(whole) - 2 * Frames(0.15));
    EXPECT_GT(Rms(std::span(rest).first(2 * Frames(0.1))), 5000);
}

TEST_F(Mp3Channel, RepeatingItLoopsWithoutAGapUntilStop) {
    Channel->SetContinue(true);
    EXPECT_TRUE(Channel->MPEGPlayer()->Loop());
    Channel->Play();
    for (int i = 0; i < 30; ++i) {  // three times the length of the tone
        const std::vector<int16_t> block = Pull(*Output, Frames(0.05));
        EXPECT_GT(Rms(block), 4000) << "block " << i;
    }
    EXPECT_TRUE(Channel->isPlaying());
    Channel->Stop();
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Rms(Pull(*Output, Frames(0.1))), 0);
}

TEST(Mp3Player, DataWithoutMpegAudioIsRefusedAndAnEmptyPlayerPlaysNothing) {
    auto output = TAudioOutput::CreateManual();
    TVxMPEGPlayer player(output);
    const std::string text(4000, 'x');
    EXPECT_THROW(
        player.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
        EMPEGPlayerError);
    EXPECT_THROW(player.LoadFromBytes({}), EMPEGPlayerError);
    EXPECT_FALSE(player.Loaded());
    player.Play();
    EXPECT_FALSE(player.Playing());
    player.Stop();
}

TEST(Mp3Player, CutOffDataPlaysWhatItHolds) {
    const std::vector<uint8_t> mp3 = test::EncodeMpeg(440, 0.5, 44100, 2);
    if (mp3.empty()) GTEST_SKIP() << "no MPEG audio encoder in libavcodec";
    auto output = TAudioOutput::CreateManual();
    for (size_t size : {mp3.size() / 2, mp3.size() / 3 + 17, size_t{300}}) {
        TVxMPEGPlayer player(output);
        try {
            player.LoadFromBytes(std::span(mp3).first(size));
        } catch (const EMPEGPlayerError&) {
            continue;
        }
        player.Play();
        (void)Pull(*output, Frames(0.6));
        EXPECT_TRUE(test::WaitUntil([&] { return !player.Playing(); })) << size;
    }
}

}  // namespace
}  // namespace jigsaw
