/*
 * Checks how WAV channels share one mixer by giving each wave a constant value: the mixed sample
 * is then the sum of the waves sounding at that moment, and shows which ones they are. Samples are
 * interleaved stereo, so frame n has its left sample at 2 * n. Plays overlap on separate mixer
 * channels, while a stop acts on the whole mixer.
 */
#include <gtest/gtest.h>

#include "ChannelTest.h"
#include "sound/SoundErrors.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {
namespace {

using test::ConstantWave;
using test::Pull;

// WAV channels mixed by one mixer into an output the test pulls.
class WaveChannels : public test::ChannelTest {
  protected:
    TVxMediaPlayer& AddWave(int16_t value, size_t frames) {
        return AddChannel(sfWAV, ConstantWave(value, frames));
    }
};

TEST_F(WaveChannels, WavesPlayedInQuickSuccessionOverlapEvenTheSameOneTwice) {
    TVxMediaPlayer& a = AddWave(1000, 4410);
    TVxMediaPlayer& b = AddWave(2000, 4410);
    EXPECT_TRUE(Mix.Activated());  // setting a format switches the mixer on
    a.Play();
    b.Play();
    std::vector<int16_t> out = Pull(*Output, 10);
    EXPECT_EQ(out[0], 3000);
    EXPECT_EQ(out[1], 3000);
    a.Play();  // a second copy of a, on another mixer channel
    out = Pull(*Output, 10);
    // Two copies of a and one of b: 1000 + 1000 + 2000.
    EXPECT_EQ(out[0], 4000);
    EXPECT_TRUE(a.isPlaying());
    (void)Pull(*Output, 4410);
    // The second copy of a had 4400 frames left, so the 4410 just pulled outlast all three plays.
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(Pull(*Output, 10)[0], 0);
}

TEST_F(WaveChannels, StoppingEitherSilencesBothAndTheRepeatingMusicToo) {
    TVxMediaPlayer& music = AddWave(100, 441);
    TVxMediaPlayer& a = AddWave(1000, 44100);
    TVxMediaPlayer& b = AddWave(2000, 44100);
    music.SetContinue(true);
    music.Play();
    a.Play();
    b.Play();
    // Index 1998 is the left sample of frame 999: 100 + 1000 + 2000. The 441-frame music is in its
    // third round by then.
    EXPECT_EQ(Pull(*Output, 1000)[1998], 3100);
    a.Stop();
    EXPECT_EQ(test::Rms(Pull(*Output, 2000)), 0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(WaveChannels, ANinthWaveWaitsBehindTheLeastRecentlyUsedChannel) {
    std::vector<TVxMediaPlayer*> eight;
    // Wave i has the value i, and the first is half as long as the others, so its mixer channel
    // comes free after 1000 frames.
    for (int i = 1; i <= 8; ++i)
        eight.push_back(&AddWave(static_cast<int16_t>(i), i == 1 ? 1000 : 2000));
    TVxMediaPlayer& ninth = AddWave(100, 2000);
    for (TVxMediaPlayer* channel : eight) channel->Play();
    ninth.Play();
    std::vector<int16_t> out = Pull(*Output, 1000);
    EXPECT_EQ(out[2 * 999], 36);  // 1 + 2 + ... + 8; the ninth waits
    // The first wave has ended: the ninth takes its channel while the seven others go on.
    out = Pull(*Output, 1000);
    // The first wave's 1 is gone from the 36, and the ninth adds its 100.
    EXPECT_EQ(out[0], 35 + 100);
    EXPECT_EQ(out[2 * 999], 35 + 100);
    out = Pull(*Output, 1000);
    // The seven others ended at frame 2000. The ninth began at frame 1000 and still has half of
    // its frames to go.
    EXPECT_EQ(out[0], 100);
}

TEST_F(WaveChannels, RepeatingMusicKeepsLoopingAcrossManyEventSoundsUntilAStop) {
    TVxMediaPlayer& music = AddWave(100, 441);
    TVxMediaPlayer& click = AddWave(1000, 300);
    TVxMediaPlayer& snap = AddWave(2000, 500);
    music.SetContinue(true);
    music.Play();
    for (int round = 0; round < 20; ++round) {
        (round % 2 == 0 ? click : snap).Play();
        const std::vector<int16_t> out = Pull(*Output, 882);
        // 882 frames are two rounds of the music and outlast either event sound. A gap in the loop
        // would bring the minimum down to 0.
        EXPECT_EQ(*std::min_element(out.begin(), out.end()), 100) << round;
    }
    EXPECT_TRUE(music.isPlaying());
    click.Stop();
    EXPECT_EQ(test::Rms(Pull(*Output, 1000)), 0);
}

TEST_F(WaveChannels, RepeatTakesEffectFromTheNextPlay) {
    TVxMediaPlayer& wave = AddWave(50, 100);
    wave.Play();
    wave.SetContinue(true);
    // Frame 150 lies past the 100 frames of a single play.
    EXPECT_EQ(Pull(*Output, 200)[2 * 150], 0);  // the running play was not told
    wave.Play();
    EXPECT_EQ(Pull(*Output, 1000)[2 * 999], 50);
    wave.SetContinue(false);
    // Switching repeat off does not reach the play that is already looping.
    EXPECT_TRUE(wave.isPlaying());
}

TEST_F(WaveChannels, AChannelWithoutAMixerLoadsAndPlaysNothing) {
    // A collection of its own, so that the fixture's mixer is not handed to the channel.
    TVxMediaPlayerCollection lonely;
    TVxMediaPlayer& channel = lonely.Add();
    channel.SetSoundFormat(sfWAV);
    channel.LoadFromBytes(ConstantWave(1000, 100));
    EXPECT_EQ(channel.Wave(), 0u);
    channel.Play();
    channel.Stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_FALSE(channel.PlayRequested());
}

TEST_F(WaveChannels, ReloadingReplacesTheWaveAndADamagedOneLeavesNone) {
    TVxMediaPlayer& channel = AddWave(1000, 1000);
    const TWaveHandle first = channel.Wave();
    channel.LoadFromBytes(ConstantWave(2000, 1000));
    EXPECT_NE(channel.Wave(), first);
    channel.Play();
    EXPECT_EQ(Pull(*Output, 1)[0], 2000);
    EXPECT_THROW(channel.LoadFromBytes(std::vector<uint8_t>{'R', 'I', 'F', 'F'}), EWaveMixError);
    // The failed load has already given up the earlier wave, so the old sound cannot be played by
    // mistake.
    EXPECT_EQ(channel.Wave(), 0u);
    channel.Play();  // nothing to play, and no error
    EXPECT_EQ(Pull(*Output, 1)[0], 0);
}

}  // namespace
}  // namespace jigsaw
