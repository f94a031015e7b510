// How the sound layer's threads end: each with the object that owns it, joined, never left
// running behind it.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "sound/DecoderModule.h"
#include "sound/DecoderModuleLoader.h"
#include "sound/MidiSequence.h"
#include "sound/StreamVoice.h"

namespace jigsaw {
namespace {

// The threads of this process, as the kernel counts them.
int ThreadCount();

// The same before a test starts its threads. A sanitizer starts a thread of its own with the
// first thread of the process, which is made here, so that it is in the count already.
int ThreadsBefore() {
    std::thread([] {}).join();
    return ThreadCount();
}

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Waits (a few seconds at most) until the process is back to `count` threads: a thread that
// was joined may take a moment to leave the kernel's list.
bool BackTo(int count) {
    return test::WaitUntil([count] { return ThreadCount() == count; });
}

// Decodes a quiet tone for as long as it is asked, a little slowly, and notes whether it was
// torn down while a Decode was running and whether the output was still there then.
class TWatchedDecoder final : public IStreamDecoder {
  public:
    struct TSeen {
        std::atomic<int> Decodes{0};
        std::atomic<bool> Inside{false};
        std::atomic<bool> GoneWhileDecoding{false};
        std::atomic<bool> OutputAliveAtItsEnd{false};
    };

    TWatchedDecoder(TSeen& seen, std::weak_ptr<TAudioOutput> output)
        : FSeen(seen), FOutput(std::move(output)) {}
    ~TWatchedDecoder() override {
        FSeen.GoneWhileDecoding = FSeen.Inside.load();
        FSeen.OutputAliveAtItsEnd = !FOutput.expired();
    }

    size_t Decode(int16_t* out, size_t frames) override {
        FSeen.Inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::fill(out, out + frames * kOutputChannels, int16_t{50});
        ++FSeen.Decodes;
        FSeen.Inside = false;
        return frames;
    }
    void Rewind() override {}

  private:
    TSeen& FSeen;
    std::weak_ptr<TAudioOutput> FOutput;
};

TEST(ThreadShutdown, AVoiceGoneWhileItDecodesEndsItsThreadFirstAndTheOutputLast) {
    const int before = ThreadsBefore();
    TWatchedDecoder::TSeen seen;
    auto output = TAudioOutput::CreateSilent();  // pulls on a thread of its own
    const std::weak_ptr<TAudioOutput> watched = output;
    auto voice =
        std::make_unique<TStreamVoice>(output, std::make_unique<TWatchedDecoder>(seen, watched), 0);
    voice->SetLoop(TStreamLoop::Endless);
    voice->Start();
    output.reset();  // the voice is the output's last holder now
    ASSERT_TRUE(test::WaitUntil([&] { return seen.Decodes > 20; }));

    voice.reset();
    EXPECT_FALSE(seen.GoneWhileDecoding) << "the decoder went while its thread was in it";
    EXPECT_TRUE(seen.OutputAliveAtItsEnd) << "the output closed before the voice that fed it";
    EXPECT_TRUE(watched.expired()) << "the output outlived the last voice";
    EXPECT_TRUE(BackTo(before)) << ThreadCount() << " threads, " << before << " before";
}

TEST(ThreadShutdown, AnOutputGoneWhileItsDeviceOpensWaitsForTheOpener) {
    test::TScopedAudioEnvironment environment;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int before = ThreadsBefore();
    // At once, and after a moment: the opener is caught before SDL, inside it, and after.
    for (int wait : {0, 1, 5, 20}) {
        auto output = TAudioOutput::Shared();
        output->Open();
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        output.reset();
        EXPECT_TRUE(BackTo(before)) << "after " << wait << " ms: " << ThreadCount() << " threads";
    }
}

// The module beside this program, as the game's own loader finds it in the build tree.
std::filesystem::path ModuleBesideProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / kDecoderModuleFile;
}

// A loader that is still loading when the program ends (its loader goes with the program's
// statics) is told to stop: it tries no further file after the one it is opening, and the
// program waits for it instead of ending under it. A FIFO stands in for a file on a slow disk:
// opening it waits until the test lets it go.
TEST(ThreadShutdown, ALoaderStillLoadingWhenItGoesTriesNoFurtherFileAndIsJoined) {
    test::TScopedTempDir temp;
    const std::string slow = temp.Path() + "/slow-" + kDecoderModuleFile;
    ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);
    // A copy of the real module under a name of its own, so that whether it was loaded shows.
    const std::string next = temp.Path() + "/" + kDecoderModuleFile;
    std::filesystem::copy_file(ModuleBesideProgram(), next);

    // Started beforehand: no thread can be made while the dynamic linker is inside a load.
    auto loader = std::make_unique<TDecoderModuleLoader>(std::vector<std::string>{slow, next});
    std::atomic<bool> go{false};
    std::atomic<bool> gone{false};
    std::jthread ending([&](std::stop_token stop) {
        while (!go && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        loader.reset();
        gone = true;
    });
    const int before = ThreadsBefore();

    loader->LoadInBackground();
    // The write end opens once the loader has the read end open; its read then waits.
    int writer = -1;
    ASSERT_TRUE(test::WaitUntil([&] {
        writer = open(slow.c_str(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    go = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(gone) << "the loader went while its thread was still loading";
    close(writer);  // the slow file turns out to be no library
    ending.join();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(BackTo(before - 1)) << ThreadCount() << " threads, " << before << " before";

    void* loaded = dlopen(next.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(loaded, nullptr) << "the loader went on to the next file after it was told to stop";
    if (loaded != nullptr) dlclose(loaded);
}

// The threads of the process when the child of the next test began, and a decoder it leaves
// about, as a program that exits in the middle of a tune would.
int gThreadsAtStart = 0;
IStreamDecoder* gStray = nullptr;

// Runs after every object that was made after it was registered (the loader, the decoder
// module's own objects and with them the synthesis thread) is gone, and before the libraries
// are unloaded.
void ExitWithThreadsLeft() {
    std::vector<int16_t> samples(1024 * kOutputChannels);
    try {
        gStray->Decode(samples.data(), 1024);
        _exit(5);  // synthesized after the synthesis thread was to be gone
    } catch (const std::exception&) {
        // Refused, as it must be.
    }
    _exit(ThreadCount() == gThreadsAtStart ? 0 : 10 + ThreadCount() - gThreadsAtStart);
}

// Plays a bit of a tune through the game's own module, then ends the process as the player
// ends, the statics left to the exit; one decoder is left about.
[[noreturn]] void PlayATuneAndExit() {
    gThreadsAtStart = ThreadsBefore();
    std::atexit(ExitWithThreadsLeft);
    IDecoderModule* module = TDecoderModuleLoader::Shared().Get();
    if (module == nullptr) _exit(2);
    auto sequence =
        std::make_shared<const TMidiSequence>(TMidiSequence::Parse(test::TwoNoteTune()));
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    TDecoderOpening played = module->OpenMidi(sequence, soundFont);
    TDecoderOpening stray = module->OpenMidi(sequence, soundFont);
    if (!played.Decoder || !stray.Decoder) _exit(3);
    std::vector<int16_t> samples(1024 * kOutputChannels);
    if (played.Decoder->Decode(samples.data(), 1024) != 1024) _exit(4);
    if (stray.Decoder->Decode(samples.data(), 1024) != 1024) _exit(4);
    played.Decoder.reset();
    gStray = stray.Decoder.release();
    std::exit(0);
}

TEST(ThreadShutdown, TheSynthesisThreadEndsWithTheModuleBeforeItsLibrariesGoAndRefusesLaterWork) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayATuneAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace jigsaw
