#include <gtest/gtest.h>

#include "ChannelTest.h"
#include "sound/MidiSequence.h"
#include "sound/SoundErrors.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {
namespace {

using test::Frames;
using test::Pull;
using test::Rms;

// A MIDI channel playing the two-note tune (0.4 s) into an output the test pulls.
class MidiChannel : public test::ChannelTest {
  protected:
    TVxMediaPlayer* Channel = nullptr;

    void SetUp() override { Channel = &AddChannel(sfMIDI, test::TwoNoteTune()); }
};

TEST_F(MidiChannel, RendersTheTuneAudiblyAndReportsItsEnd) {
    EXPECT_EQ(Channel->Length(), 400);
    EXPECT_EQ(Channel->MediaPlayer()->Mode(), TMPModes::mpStopped);
    Channel->Play();
    const std::vector<int16_t> first = Pull(*Output, Frames(0.2));
    const std::vector<int16_t> second = Pull(*Output, Frames(0.2));
    EXPECT_GT(Rms(first), 300);
    EXPECT_GT(Rms(second), 300);
    EXPECT_EQ(test::DeliverReports(Host), 1u);
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Channel->Position(), Channel->Length());
    EXPECT_EQ(Rms(Pull(*Output, Frames(0.1))), 0);
}

TEST_F(MidiChannel, PlayedAgainWhilePlayingItResumesInsteadOfRestarting) {
    int posted = 0;
    Host.SetOnPosted([&] { ++posted; });
    Channel->Play();
    (void)Pull(*Output, Frames(0.2));
    EXPECT_EQ(Channel->Position(), 200);
    Channel->Play();
    EXPECT_EQ(Channel->Position(), 200);
    // The stop inside the second Play reported the first command; the report only runs when
    // the owner delivers it, and finds the device playing.
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Host.ProcessNotifications(), 1u);
    EXPECT_TRUE(Channel->isPlaying());
    // Exactly the rest of the tune is left.
    EXPECT_GT(Rms(Pull(*Output, Frames(0.2))), 300);
    EXPECT_EQ(test::DeliverReports(Host), 1u);
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Channel->Position(), 400);
}

TEST_F(MidiChannel, PlayedAgainAfterItsEndItStartsFromTheStart) {
    Channel->Play();
    const std::vector<int16_t> firstPlay = Pull(*Output, Frames(0.45));
    test::DeliverReports(Host);
    ASSERT_EQ(Channel->Position(), Channel->Length());
    Channel->Play();
    EXPECT_EQ(Channel->Position(), 0);
    const std::vector<int16_t> secondPlay = Pull(*Output, Frames(0.1));
    EXPECT_EQ(Channel->Position(), 100);
    EXPECT_GT(Rms(secondPlay), 300);
}

TEST_F(MidiChannel, ARepeatingTuneIsRewoundAtItsEndAndAfterStopStaysSilent) {
    Channel->SetContinue(true);
    Channel->Play();
    (void)Pull(*Output, test::kTwoNoteTuneFrames);
    EXPECT_EQ(test::DeliverReports(Host), 1u);
    EXPECT_TRUE(Channel->isPlaying());
    EXPECT_EQ(Channel->MediaPlayer()->Mode(), TMPModes::mpPlaying);
    EXPECT_GT(Rms(Pull(*Output, Frames(0.1))), 300);
    EXPECT_EQ(Channel->Position(), 100);

    Channel->Stop();
    EXPECT_EQ(test::DeliverReports(Host), 1u);  // the stop's own report restarts nothing
    EXPECT_FALSE(Channel->isPlaying());
    EXPECT_EQ(Channel->MediaPlayer()->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(Rms(Pull(*Output, Frames(0.5))), 0);
    EXPECT_EQ(Host.PendingCount(), 0u);
}

// Synthesizers outlive their tunes and serve the next ones: what one tune leaves behind (notes
// still sounding on another channel, a reverb tail) must not reach the tune after it.
TEST_F(MidiChannel, ATuneAfterOnesCutOffInMidChordSoundsAsIfItCameFirst) {
    Channel->Play();
    const std::vector<int16_t> first = Pull(*Output, Frames(0.45));
    ASSERT_GT(Rms(first), 300);

    TMidiTune held;
    held.Programs = {{1, 81}, {2, 48}};
    held.Notes = {{0, 4800, 1, 48, 127}, {0, 4800, 1, 55, 127}, {0, 4800, 2, 67, 127}};
    for (int i = 0; i < 2; ++i) AddChannel(sfMIDI, WriteMidiFile(held)).Play();
    Channel->Play();  // a third tune at the same time
    EXPECT_GT(Rms(Pull(*Output, Frames(0.3))), 300);
    Channels.Clear();

    TVxMediaPlayer& again = AddChannel(sfMIDI, test::TwoNoteTune());
    again.Play();
    EXPECT_EQ(Pull(*Output, Frames(0.45)), first);
}

TEST(MidiChannelWithoutParent, IsNotOpenedAndRefusesToPlay) {
    test::TScopedTempDir temp;
    TVxMediaPlayerCollection channels;
    TVxMediaPlayer& channel = channels.Add();
    channel.SetSoundFormat(sfMIDI);
    channel.LoadFromBytes(test::TwoNoteTune());
    ASSERT_NE(channel.MediaPlayer(), nullptr);
    EXPECT_FALSE(channel.MediaPlayer()->IsOpen());
    EXPECT_EQ(temp.Files().size(), 1u);
    EXPECT_THROW(channel.Play(), EMediaPlayerError);
    channel.Stop();
}

}  // namespace
}  // namespace jigsaw
