#include "sound/AudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "SoundFixtures.h"
#include "sound/WaveMix.h"

namespace jigsaw {
namespace {

// Plays a tenth of a second of a constant wave through `output` and waits for it to end.
void PlayATenthOfASecond(const std::shared_ptr<TAudioOutput>& output, int16_t value) {
    TWaveMix mix(output);
    mix.SetActivated(true);
    TWaveMixPlayParams params;
    params.Wave = mix.OpenWave(test::ConstantWave(value, test::Frames(0.1)));
    mix.Play(params);
    EXPECT_TRUE(test::WaitUntil([&] { return !mix.AnyChannelBusy(); }));
}

TEST(AudioOutput, WithoutASoundCardTheDummyDriverPullsAtRealTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = TAudioOutput::Shared();
    EXPECT_EQ(output->Kind(), TAudioOutputKind::Device);
    EXPECT_EQ(output->DriverName(), "dummy");
    EXPECT_EQ(TAudioOutput::Shared(), output);  // one device for everything that plays
    std::atomic<size_t> heard = 0;
    output->SetTap([&](const int16_t* samples, size_t frames) {
        heard += static_cast<size_t>(std::count(samples, samples + 2 * frames, int16_t{777}));
    });
    PlayATenthOfASecond(output, 777);
    output->SetTap({});
    EXPECT_EQ(heard, 2 * test::Frames(0.1));
}

TEST(AudioOutput, AnUnusableDriverFallsBackToTheDummyOne) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto output = TAudioOutput::Shared();
    EXPECT_EQ(output->Kind(), TAudioOutputKind::Device);
    EXPECT_EQ(output->DriverName(), "dummy");
    PlayATenthOfASecond(output, 5);
}

TEST(AudioOutput, TheDiskDriverRecordsExactlyWhatWasPlayed) {
    test::TScopedTempDir temp;
    const std::string recording = temp.Path() + "/heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        auto output = TAudioOutput::Shared();
        ASSERT_EQ(output->DriverName(), "disk");
        PlayATenthOfASecond(output, 1234);
    }  // the last holder closes the device, which closes the file
    std::ifstream file(recording, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), int16_t{1234}),
              static_cast<ptrdiff_t>(2 * test::Frames(0.1)));
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                            [](int16_t s) { return s != 0 && s != 1234; }),
              0);
}

TEST(AudioOutput, TheSilentOutputPullsAtRealTimeToo) {
    auto output = TAudioOutput::CreateSilent();
    EXPECT_EQ(output->Kind(), TAudioOutputKind::Silent);
    EXPECT_TRUE(output->DriverName().empty());
    PlayATenthOfASecond(output, 9);
}

TEST(AudioOutput, AManualOutputMixesEverySourceAndClips) {
    auto output = TAudioOutput::CreateManual();
    TWaveMix first(output), second(output);
    for (TWaveMix* mix : {&first, &second}) {
        mix->SetActivated(true);
        TWaveMixPlayParams params;
        params.Wave = mix->OpenWave(test::ConstantWave(20000, 10));
        mix->Play(params);
    }
    EXPECT_EQ(test::Pull(*output, 1), (std::vector<int16_t>{32767, 32767}));
}

}  // namespace
}  // namespace jigsaw
