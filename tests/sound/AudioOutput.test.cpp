#include "sound/AudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SoundFixtures.h"
#include "sound/WaveMix.h"

namespace jigsaw {
namespace {

// The environment is the process's: every test here leaves it as it found it.
class AudioOutput : public ::testing::Test {
  private:
    test::TScopedAudioEnvironment FEnvironment;
};

// Plays a tenth of a second of a constant wave through `output` and waits for it to end.
void PlayATenthOfASecond(const std::shared_ptr<TAudioOutput>& output, int16_t value) {
    TWaveMix mix(output);
    mix.SetActivated(true);
    TWaveMixPlayParams params;
    // The wave lasts a tenth of a second, so playing it through an output that pulls at real time
    // ends well within the wait below.
    params.Wave = mix.OpenWave(test::ConstantWave(value, test::Frames(0.1)));
    mix.Play(params);
    // The wait gives up after ten seconds, so an output that nobody pulls fails here instead of
    // hanging. It also keeps the local mix alive until the wave has ended.
    EXPECT_TRUE(test::WaitUntil([&] { return !mix.AnyChannelBusy(); }));
}

TEST_F(AudioOutput, WithoutASoundCardTheDummyDriverPullsAtRealTime) {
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

TEST_F(AudioOutput, AnUnusableDriverFallsBackToTheDummyOne) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto output = TAudioOutput::Shared();
    EXPECT_EQ(output->Kind(), TAudioOutputKind::Device);
    EXPECT_EQ(output->DriverName(), "dummy");
    PlayATenthOfASecond(output, 5);
}

TEST_F(AudioOutput, TheDiskDriverRecordsExactlyWhatWasPlayed) {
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

TEST_F(AudioOutput, AWavePlayedBeforeTheDeviceIsOpenIsHeardWhole) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = TAudioOutput::Shared();
    std::atomic<size_t> heard = 0;
    output->SetTap([&](const int16_t* samples, size_t frames) {
        heard += static_cast<size_t>(std::count(samples, samples + 2 * frames, int16_t{321}));
    });
    TWaveMix mix(output);
    mix.SetActivated(true);
    TWaveMixPlayParams params;
    params.Wave = mix.OpenWave(test::ConstantWave(321, test::Frames(0.1)));
    // The play is what starts opening the device; the wave waits for its first pull.
    mix.Play(params);
    EXPECT_TRUE(test::WaitUntil([&] { return !mix.AnyChannelBusy(); }));
    output->SetTap({});
    EXPECT_EQ(output->DriverName(), "dummy");
    EXPECT_EQ(heard, 2 * test::Frames(0.1));
}

TEST_F(AudioOutput, WithoutAChosenDriverSdlIsToldWhatThisMachineHas) {
    unsetenv("SDL_AUDIODRIVER");
    const std::string known =
        KnownAudioDrivers(std::getenv("XDG_RUNTIME_DIR"), std::getenv("PULSE_SERVER"), "/dev/snd");
    auto output = TAudioOutput::Shared();
    const std::string driver = output->DriverName();
    // One of the drivers named, or the dummy one when none of them could open a device.
    EXPECT_TRUE(driver == "dummy" ||
                ("," + known + ",").find("," + driver + ",") != std::string::npos)
        << driver << " not in " << known;
}

TEST_F(AudioOutput, ADriverNamedAfterAnOpenWithoutOneIsTheDriverUsed) {
    // What the output tells SDL when nobody chose a driver is for that open alone: a driver
    // named later, in the same process, is the one the next output opens.
    test::TScopedTempDir temp;
    unsetenv("SDL_AUDIODRIVER");
    { (void)TAudioOutput::Shared()->DriverName(); }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (temp.Path() + "/heard.raw").c_str(), 1);
    EXPECT_EQ(TAudioOutput::Shared()->DriverName(), "disk");
}

TEST_F(AudioOutput, KnownDriversComeFromTheSoundServersSocketsAndThePlaybackDevices) {
    test::TScopedTempDir temp;
    namespace fs = std::filesystem;
    const fs::path runtime = fs::path(temp.Path()) / "runtime";
    const fs::path devices = fs::path(temp.Path()) / "snd";
    fs::create_directories(runtime);
    fs::create_directories(devices);
    auto touch = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream{path};
    };
    const std::string run = runtime.string();
    const std::string dev = devices.string();
    EXPECT_EQ(KnownAudioDrivers(nullptr, nullptr, dev), "dummy");
    EXPECT_EQ(KnownAudioDrivers(run.c_str(), "", "/no/such/folder"), "dummy");
    touch(devices / "pcmC0D0c");  // a capture device plays nothing
    touch(devices / "controlC0");
    EXPECT_EQ(KnownAudioDrivers(run.c_str(), nullptr, dev), "dummy");
    touch(devices / "pcmC0D0p");
    EXPECT_EQ(KnownAudioDrivers(run.c_str(), nullptr, dev), "alsa");
    EXPECT_EQ(KnownAudioDrivers(nullptr, "tcp:host", dev), "pulseaudio,alsa");
    touch(runtime / "pipewire-0");
    EXPECT_EQ(KnownAudioDrivers(run.c_str(), nullptr, dev), "pipewire,alsa");
    touch(runtime / "pulse" / "native");
    EXPECT_EQ(KnownAudioDrivers(run.c_str(), nullptr, dev), "pulseaudio,pipewire,alsa");
    EXPECT_EQ(KnownAudioDrivers("", nullptr, "/no/such/folder"), "dummy");
}

TEST_F(AudioOutput, TheSilentOutputPullsAtRealTimeToo) {
    auto output = TAudioOutput::CreateSilent();
    EXPECT_EQ(output->Kind(), TAudioOutputKind::Silent);
    EXPECT_TRUE(output->DriverName().empty());
    PlayATenthOfASecond(output, 9);
}

TEST_F(AudioOutput, AManualOutputMixesEverySourceAndClips) {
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
