/*
 * Tests a mixer by pulling samples out of the audio output it feeds. A test opens waves for
 * handles, plays them through parameter records, then pulls a number of stereo frames and compares
 * them with worked-out values. The output is created in manual mode, so the tests advance the
 * sound themselves. Results are interleaved, so the left sample of frame n is at index 2 * n.
 */
#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "sound/SoundErrors.h"

namespace jigsaw {
namespace {

using test::ConstantWave;
using test::Pull;

class WaveMixTest : public ::testing::Test {
  protected:
    // Must stay above Mix: members are initialised in the order they are declared, and Mix takes
    // Output in its initialiser.
    std::shared_ptr<TAudioOutput> Output = TAudioOutput::CreateManual();
    TWaveMix Mix{Output};

    // Play throws on a mixer that is not active, so the fixture activates it before each test
    // body.
    void SetUp() override { Mix.SetActivated(true); }

    void Play(TWaveHandle wave, uint16_t loops = 0) {
        TWaveMixPlayParams params;
        params.Wave = wave;
        params.Loops = loops;
        Mix.Play(params);
    }
};

TEST_F(WaveMixTest, OtherRatesAndEightBitStereoAreConvertedToTheOutputRate) {
    // A 22050 Hz ramp plays twice as long, with every other frame halfway between its
    // neighbours; 8-bit samples are scaled to 16 bits.
    const std::vector<int16_t> ramp = {0, 0, 1024, -1024, 2048, -2048, 3072, -3072};
    Play(Mix.OpenWave(WriteWaveFile(22050, 2, ramp, 8)));
    // Four input frames become eight. The last one has no following neighbour to be halfway to, so
    // it is repeated: 3072, -3072 twice.
    const std::vector<int16_t> out = Pull(*Output, 8);
    const std::vector<int16_t> expected = {0,    0,     512,  -512,  1024, -1024, 1536, -1536,
                                           2048, -2048, 2560, -2560, 3072, -3072, 3072, -3072};
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(Mix.AnyChannelBusy());
}

TEST_F(WaveMixTest, LoopCountRepeatsThatManyTimesAndEndlessRepeatsUntilFlushed) {
    Play(Mix.OpenWave(ConstantWave(100, 10)), 2);
    std::vector<int16_t> out = Pull(*Output, 40);
    // The loop count comes on top of the first pass: 10 frames played 1 + 2 times make 30, so
    // frame 29 still sounds and frame 30 is silent.
    EXPECT_EQ(out[2 * 29], 100);
    EXPECT_EQ(out[2 * 30], 0);

    Play(Mix.OpenWave(ConstantWave(7, 3)), kWaveMixLoopEndless);
    // Ten thousand passes of the 3-frame wave, and the last sample must still be heard.
    out = Pull(*Output, 30000);
    EXPECT_EQ(out.back(), 7);
    Mix.FlushChannels();
    EXPECT_FALSE(Mix.AnyChannelBusy());
    EXPECT_EQ(test::Rms(Pull(*Output, 100)), 0);
}

TEST_F(WaveMixTest, LoudWavesTogetherClipInsteadOfWrappingAround) {
    const TWaveHandle loud = Mix.OpenWave(ConstantWave(30000, 100));
    const TWaveHandle low = Mix.OpenWave(ConstantWave(-30000, 100));
    Play(loud);
    Play(loud);
    // 30000 + 30000 is 60000, which would wrap to -5536 in 16 bits; the mixer must stop at the
    // limit.
    EXPECT_EQ(Pull(*Output, 1)[0], 32767);
    Mix.FlushChannels();
    Play(low);
    Play(low);
    EXPECT_EQ(Pull(*Output, 1)[0], -32768);
}

TEST_F(WaveMixTest, AGivenChannelQueuesBehindWhatItPlays) {
    const TWaveHandle a = Mix.OpenWave(ConstantWave(10, 5));
    const TWaveHandle b = Mix.OpenWave(ConstantWave(20, 5));
    TWaveMixPlayParams params;
    // With 0 here the wave goes to the channel named below: 3 becomes busy and 0 stays free.
    params.Options = 0;
    params.Channel = 3;
    params.Wave = a;
    Mix.Play(params);
    params.Wave = b;
    Mix.Play(params);
    EXPECT_TRUE(Mix.ChannelBusy(3));
    EXPECT_FALSE(Mix.ChannelBusy(0));
    const std::vector<int16_t> out = Pull(*Output, 10);
    // Wave a fills frames 0 to 4, and b must follow at frame 5 without a gap or an overlap.
    EXPECT_EQ(out[2 * 4], 10);
    EXPECT_EQ(out[2 * 5], 20);
    params.Channel = 8;
    EXPECT_THROW(Mix.Play(params), EWaveMixError);
}

TEST_F(WaveMixTest, FreeingAWaveSilencesItWhereverItPlaysOrWaits) {
    const TWaveHandle a = Mix.OpenWave(ConstantWave(10, 1000));
    const TWaveHandle b = Mix.OpenWave(ConstantWave(20, 1000));
    // Occupies each channel, so that the two plays after the loop have to wait.
    for (int i = 0; i < kWaveMixChannels; ++i) Play(a);
    Play(b);  // queued behind the first channel
    Play(a);  // queued behind the second
    Mix.FreeWave(a);
    std::vector<int16_t> out = Pull(*Output, 10);
    // Only b is left after the free. It has moved up from the queue and sounds alone, so the
    // sample is 20 with nothing added.
    EXPECT_EQ(out[0], 20);
    Mix.FreeWave(b);
    EXPECT_FALSE(Mix.AnyChannelBusy());
    EXPECT_THROW(Play(a), EWaveMixError);
    Mix.FreeWave(a);  // a second free is ignored
}

TEST(WaveMix, PlaysOnlyWhenActiveAndNeedsAnOutput) {
    auto output = TAudioOutput::CreateManual();
    TWaveMix mix(output);
    const TWaveHandle wave = mix.OpenWave(ConstantWave(10, 10));
    TWaveMixPlayParams params;
    params.Wave = wave;
    // A try block instead of EXPECT_THROW, because the message is checked too; ADD_FAILURE reports
    // the case where nothing is thrown.
    try {
        mix.Play(params);
        ADD_FAILURE() << "an inactive mixer played";
    } catch (const EWaveMixError& e) {
        EXPECT_EQ(e.Message(), "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)");
    }
    mix.SetActivated(true);
    mix.Play(params);
    // Takes one of ten frames, so the silence further down comes from the deactivation and not
    // from the wave's end.
    EXPECT_EQ(Pull(*output, 1)[0], 10);
    mix.SetActivated(false);  // disconnected from the output, the wave is no longer heard
    EXPECT_EQ(Pull(*output, 1)[0], 0);

    try {
        TWaveMix none(nullptr);
        ADD_FAILURE() << "a mixer without an output";
    } catch (const EWaveMixError& e) {
        EXPECT_EQ(e.Message(), "Initialization failed (WaveMixInit)");
    }
}

TEST(WaveMix, AHandleOfAnotherMixerIsRefused) {
    auto output = TAudioOutput::CreateManual();
    TWaveMix first(output);
    TWaveMix second(output);
    // The second mixer is active, so the throw below is due to the foreign handle and not to a
    // missing activation.
    second.SetActivated(true);
    const TWaveHandle wave = first.OpenWave(ConstantWave(10, 10));
    TWaveMixPlayParams params;
    params.Wave = wave;
    EXPECT_THROW(second.Play(params), EWaveMixError);
}

}  // namespace
}  // namespace jigsaw
