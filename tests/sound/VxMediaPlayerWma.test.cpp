/*
 * Plays Windows Media Audio encoded on the spot, from the channel's temporary file through to the
 * report of its end. Positions and lengths are in milliseconds of the pulled output. A repeat is
 * driven by the end report: the tone starts again when the host delivers it, so the tests pull
 * past the end before they deliver.
 */
#include <gtest/gtest.h>

#include "ChannelTest.h"
#include "sound/SoundErrors.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {
namespace {

using test::Frames;
using test::Pull;
using test::Rms;

// A WMA channel with half a second of a 440 Hz tone at 22.05 kHz.
class WmaChannel : public test::ChannelTest {
  protected:
    TVxMediaPlayer* Channel = nullptr;
    std::vector<uint8_t> Wma;

    void SetUp() override {
        Wma = test::EncodeWma(440, 0.5, 22050);
        // A skip during set-up keeps the test body from running, so the null Channel is never
        // used.
        if (Wma.empty()) GTEST_SKIP() << "no WMA encoder in libavcodec";
        Channel = &AddChannel(sfWMA, Wma);
    }
};

TEST_F(WmaChannel, DecodesAToneOfTheRightPitchAndLengthFromItsTemporaryFile) {
    ASSERT_EQ(Temp.Files().size(), 1u);
    EXPECT_EQ(Channel->TempFileName(), Temp.Path() + "/" + Temp.Files()[0]);
    EXPECT_NEAR(static_cast<double>(Channel->Length()), 500.0, 60.0);
    Channel->Play();
    const std::vector<int16_t> heard = Pull(*Output, Frames(0.7));
    const std::vector<int16_t> left = test::Channel(heard, 0);
    EXPECT_GT(Rms(std::span(left).first(Frames(0.4))), 4000);
    // A 440 Hz tone crosses zero 880 times a second, which makes 264 in 0.3 s. Starting 0.1 s in
    // leaves out the onset.
    const size_t crossings = test::ZeroCrossings(std::span(left).subspan(Frames(0.1), Frames(0.3)));
    EXPECT_NEAR(static_cast<double>(crossings), 264.0, 6.0);
    EXPECT_EQ(test::DeliverReports(Host), 1u);
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Channel->Position(), Channel->Length());
}

TEST_F(WmaChannel, ResumesAfterAStopAndRepeatsThroughItsReport) {
    Channel->Play();
    (void)Pull(*Output, Frames(0.2));
    Channel->Play();  // stopped and resumed, not restarted
    EXPECT_EQ(Channel->Position(), 200);
    // Delivers what the stop inside the second Play queued, so that the count further down covers
    // the end of the tone alone.
    Host.ProcessNotifications();

    // Set during the play, yet it takes effect at the end of this very play, because the end
    // report looks at it. A WAV channel would need a new Play.
    Channel->SetContinue(true);
    (void)Pull(*Output, Frames(0.5));
    EXPECT_EQ(test::DeliverReports(Host), 1u);
    EXPECT_TRUE(Channel->isPlaying());
    EXPECT_LT(Channel->Position(), 50);
    EXPECT_GT(Rms(Pull(*Output, Frames(0.2))), 4000);
    Channel->Stop();
    test::DeliverReports(Host);
    EXPECT_EQ(Rms(Pull(*Output, Frames(0.2))), 0);
}

TEST_F(WmaChannel, DamagedFilesAreRefusedOrPlayWhatTheyHold) {
    // Not ASF at all: refused when the channel opens its device.
    const std::vector<uint8_t> garbage(3000, 0x5A);
    EXPECT_THROW(Channel->LoadFromBytes(garbage), EMediaPlayerError);
    EXPECT_THROW(Channel->Play(), EMediaPlayerError);
    // Cut or scribbled over: refused, or played as far as it goes; never a crash or a hang.
    std::vector<uint8_t> scribbled = Wma;
    // The first 600 bytes stay intact, so the damage falls on later data. XOR with a nonzero value
    // changes each byte it touches.
    for (size_t i = 600; i < scribbled.size(); i += 97) scribbled[i] ^= 0xA5;
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>(Wma.begin(), Wma.begin() + static_cast<ptrdiff_t>(Wma.size() / 2)),
          std::vector<uint8_t>(Wma.begin(), Wma.begin() + 200), scribbled}) {
        try {
            Channel->LoadFromBytes(bytes);
        } catch (const EMediaPlayerError&) {
            // The next round loads into the same channel, so a refused file must leave it usable.
            continue;
        }
        Channel->Play();
        (void)Pull(*Output, Frames(0.7));
        // Even a damaged file has to reach an end and report it once, or the channel would count
        // as playing for good.
        EXPECT_EQ(test::DeliverReports(Host), 1u);
        EXPECT_FALSE(Channel->isPlaying());
    }
}

}  // namespace
}  // namespace jigsaw
