#include "app/ShellSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "project/JigsawProject2.h"
#include "project/SoundEvents.h"
#include "sound/AudioOutput.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw::test {
namespace {

// The sounds on a silent output pulled by the test; work posted to the owner's thread waits
// until the test runs it.
class TShellSoundTest : public ::testing::Test {
  protected:
    TShellSoundTest()
        : Sound(
              Output, [this](std::function<void()> work) { Posted.push_back(std::move(work)); },
              [this](const std::string& message) { Told.push_back(message); }) {}

    void RunPosted() {
        while (!Posted.empty()) {
            auto work = std::move(Posted.front());
            Posted.erase(Posted.begin());
            work();
        }
    }

    double Loudness() {
        const size_t frames = 4096;
        std::vector<int16_t> samples(frames * kOutputChannels);
        Output->Render(samples.data(), frames);
        double sum = 0;
        for (int16_t s : samples) sum += double(s) * s;
        return std::sqrt(sum / double(samples.size()));
    }

    // The music (500), a click (501) and a rotation (502); the game has its event sounds.
    void StartGame() {
        AddEventSound(Project, seBackgroundMusic, 500, 6000);
        AddEventSound(Project, sePiecesClicked, 501, 9000);
        AddEventSound(Project, sePiecesRotated, 502, 9000);
        Sound.SetProject(&Project);
        Sound.RebuildSoundChannels();
        Sound.SetEventSoundsAvailable(true);
    }

    std::shared_ptr<TAudioOutput> Output = TAudioOutput::CreateManual();
    std::vector<std::function<void()>> Posted;
    std::vector<std::string> Told;
    TJigsawProject2 Project;
    TShellSound Sound;
};

TEST_F(TShellSoundTest, WithoutAProjectNothingIsFoundOrPlayed) {
    EXPECT_EQ(Sound.FindEventSound(seBackgroundMusic), -1);
    Sound.RebuildSoundChannels();
    Sound.StartBackgroundMusic();
    Sound.PlayEvent(sePiecesClicked);
    EXPECT_EQ(Sound.MediaPlayers().Count(), 0);
    EXPECT_EQ(Loudness(), 0);
    EXPECT_TRUE(Posted.empty());
}

TEST_F(TShellSoundTest, EventsFindTheChannelOfTheirFirstSound) {
    StartGame();
    Project.SoundEvents[sePiecesClicked].Sounds = {502, 500};
    EXPECT_EQ(Sound.FindEventSound(seBackgroundMusic), 0);
    EXPECT_EQ(Sound.FindEventSound(sePiecesClicked), 2);
    EXPECT_EQ(Sound.FindEventSound(sePlayerWin), -1);  // no sound bound
    EXPECT_EQ(Sound.FindEventSound(-1), -1);
    Project.SoundEvents[sePiecesRotated].Sounds = {777};  // a sound the project lacks
    EXPECT_EQ(Sound.FindEventSound(sePiecesRotated), -1);
}

TEST_F(TShellSoundTest, TheSwitchSilencesEverythingAndBringsTheMusicBack) {
    StartGame();
    Sound.StartBackgroundMusic();
    EXPECT_TRUE(Sound.MediaPlayers().Items(0)->Continue());
    EXPECT_GT(Loudness(), 1000);

    Sound.Toggle();
    EXPECT_FALSE(Sound.SoundOn());
    EXPECT_EQ(Loudness(), 0);
    Sound.PlayGameEvent(sePiecesClicked);
    EXPECT_EQ(Loudness(), 0);

    Sound.Toggle();
    EXPECT_TRUE(Sound.SoundOn());
    EXPECT_EQ(Sound.MediaPlayers().Count(), 3);
    EXPECT_TRUE(Sound.MediaPlayers().Items(0)->Continue());
    EXPECT_GT(Loudness(), 1000);
}

TEST_F(TShellSoundTest, AGameWithoutEventSoundsNeitherPlaysNorStopsThem) {
    StartGame();
    Sound.StartBackgroundMusic();
    Sound.SetEventSoundsAvailable(false);
    Sound.StopBackgroundMusic();  // left playing: the game in play has no event sounds
    EXPECT_GT(Loudness(), 1000);
    Sound.SetEventSoundsAvailable(true);
    Sound.StopBackgroundMusic();
    EXPECT_EQ(Loudness(), 0);
    Sound.SetEventSoundsAvailable(false);
    Sound.PlayGameEvent(sePiecesClicked);
    EXPECT_EQ(Loudness(), 0);
    Sound.SetEventSoundsAvailable(true);
    Sound.PlayGameEvent(sePiecesClicked);
    EXPECT_GT(Loudness(), 1000);
}

TEST_F(TShellSoundTest, ADamagedSoundIsToldOnceWhenTheMusicStartsAndKeepsItsChannel) {
    AddEventSound(Project, seBackgroundMusic, 500, 6000);
    AddEventSound(Project, sePiecesClicked, 501, 9000);
    AddEventSound(Project, sePiecesRotated, 502, 9000);
    Project.Waves[1].Data.resize(20);  // cut short inside its header
    Sound.SetProject(&Project);
    Sound.SetEventSoundsAvailable(true);
    Sound.RebuildSoundChannels();
    EXPECT_EQ(Sound.MediaPlayers().Count(), 3);
    EXPECT_TRUE(Posted.empty());  // nothing is said during the set-up

    Sound.StartBackgroundMusic();
    EXPECT_TRUE(Told.empty());  // ... nor before the work at hand is done
    RunPosted();
    EXPECT_EQ(Told, std::vector<std::string>{"The wave file's format is damaged"});

    Sound.StopBackgroundMusic();
    Sound.PlayEvent(sePiecesClicked);
    EXPECT_EQ(Loudness(), 0);
    Sound.PlayEvent(sePiecesRotated);
    EXPECT_GT(Loudness(), 1000);

    // The next game's channels meet the same damage and say nothing more.
    Sound.RebuildSoundChannels();
    Sound.StartBackgroundMusic();
    RunPosted();
    EXPECT_EQ(Told.size(), 1u);
}

}  // namespace
}  // namespace jigsaw::test
