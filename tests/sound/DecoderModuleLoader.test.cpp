/*
 * Checks what callers get from the loader of the decoder module, both when the module loads and
 * when it does not. The shared loader is asked from several threads at once; other loaders get a
 * list of candidates that must fail, and their messages are compared. Such a failing loader is
 * then handed to a sound host and to an MP3 player, to see the same message come out through their
 * own exceptions.
 */
#include "sound/DecoderModuleLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "SoundFixtures.h"
#include "sound/SoundErrors.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw {
namespace {

// The start of the messages; rfind(kCannotPlay, 0) == 0 is true just when a text begins with it.
constexpr const char* kCannotPlay = "MIDI, WMA and MP3 sounds cannot be played: ";

TEST(DecoderModuleLoader, TheGamesLoaderFindsTheModuleOnceForEveryThread) {
    TDecoderModuleLoader& loader = TDecoderModuleLoader::Shared();
    loader.LoadInBackground();
    // Each thread writes its own slot and is joined before the slots are read, so no lock is
    // needed.
    IDecoderModule* seen[4] = {};
    std::vector<std::thread> threads;
    for (IDecoderModule*& module : seen) threads.emplace_back([&] { module = loader.Get(); });
    for (std::thread& thread : threads) thread.join();
    // Checked first, since four null pointers would also be equal to one another.
    ASSERT_NE(seen[0], nullptr) << loader.Error();
    for (IDecoderModule* module : seen) EXPECT_EQ(module, seen[0]);
    EXPECT_TRUE(loader.Error().empty());
}

TEST(DecoderModuleLoader, WhatCannotBeLoadedIsSaidInTheMessage) {
    test::TScopedTempDir temp;
    const std::string notALibrary = temp.Path() + "/" + kDecoderModuleFile;
    // The stream is a temporary, so the text is written and the file closed before a loader looks
    // at it.
    std::ofstream(notALibrary) << "not a shared library";
    // A candidate that exists but fails to load is the one reported, even after one that was not
    // found.
    const struct {
        std::vector<std::string> Candidates;
        std::string Says;
    } cases[] = {
        {{"/no/such/folder/jigsaw-decoders.so", "jigsaw-decoders-missing.so"},
         "jigsaw-decoders.so is not installed in /no/such/folder"},
        // Found, but no library at all: the dynamic linker's own words.
        {{"/no/such/folder/jigsaw-decoders.so", notALibrary}, notALibrary + ": "},
        // A library, but not ours.
        {{"libz.so.1"}, "libz.so.1 is not a decoder module of this program"},
    };
    for (const auto& c : cases) {
        TDecoderModuleLoader loader(c.Candidates);
        loader.LoadInBackground();
        EXPECT_EQ(loader.Get(), nullptr);
        const std::string error = loader.Error();
        EXPECT_EQ(error.rfind(kCannotPlay, 0), 0u) << error;
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    }
}

// Channels of every format that needs the module, when it cannot be loaded: WMA and MP3 are
// refused when they load, a MIDI tune when it is played, each with its player's error.
TEST(DecoderModuleLoader, ChannelsThatCannotGetTheirDecodersSaySoAndPlayNothing) {
    test::TScopedTempDir temp;
    // Declared before the host and the player that receive it, so it is destroyed after them.
    TDecoderModuleLoader missing({"/no/such/folder/jigsaw-decoders.so"});
    auto output = TAudioOutput::CreateManual();
    TSoundHost host(output, missing);
    TVxMediaPlayerCollection channels;
    channels.SetParent(&host);
    const std::vector<uint8_t> sound(4000, 0xFF);

    // Gives the message of what was raised, or a text that fails the prefix check if nothing was.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const Exception& error) {
            return error.Message();
        }
        return std::string("nothing raised");
    };
    TVxMediaPlayer& midi = channels.Add();
    midi.SetSoundFormat(sfMIDI);
    midi.LoadFromBytes(test::TwoNoteTune());
    EXPECT_THROW(midi.Play(), EMediaPlayerError);
    // A second try must fail in the same way as the first.
    EXPECT_EQ(message([&] { midi.Play(); }).rfind(kCannotPlay, 0), 0u);

    TVxMediaPlayer& wma = channels.Add();
    wma.SetSoundFormat(sfWMA);
    EXPECT_THROW(wma.LoadFromBytes(sound), EMediaPlayerError);
    EXPECT_EQ(message([&] { wma.LoadFromBytes(sound); }).rfind(kCannotPlay, 0), 0u);

    TVxMPEGPlayer mp3(output, missing);
    EXPECT_THROW(mp3.LoadFromBytes(sound), EMPEGPlayerError);
    EXPECT_EQ(message([&] { mp3.LoadFromBytes(sound); }).rfind(kCannotPlay, 0), 0u);
    EXPECT_FALSE(mp3.Loaded());

    // The mean square is exactly 0 only if all samples are 0, so comparing for equality is sound
    // here.
    EXPECT_EQ(test::Rms(test::Pull(*output, test::Frames(0.2))), 0);
    for (int i = 0; i < channels.Count(); ++i) channels.Items(i)->Stop();
    // Plays that failed to start must leave no reports waiting.
    EXPECT_EQ(host.PendingCount(), 0u);
}

}  // namespace
}  // namespace jigsaw
