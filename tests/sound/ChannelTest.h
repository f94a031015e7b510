#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "SoundFixtures.h"
#include "sound/VxMediaPlayerCollection.h"

namespace jigsaw::test {

// Sound channels with a parent and a mixer, as the shell sets them up, playing into an output
// the test pulls by hand, with temporary files in a folder of the test's own.
class ChannelTest : public ::testing::Test {
  protected:
    TScopedTempDir Temp;
    std::shared_ptr<TAudioOutput> Output = TAudioOutput::CreateManual();
    TSoundHost Host{Output};
    TWaveMix Mix{Output};
    TVxMediaPlayerCollection Channels;

    ChannelTest() {
        Channels.SetParent(&Host);
        Channels.SetWaveMix(&Mix);
    }

    TVxMediaPlayer& AddChannel(TSoundFormat format, std::span<const uint8_t> sound) {
        TVxMediaPlayer& channel = Channels.Add();
        channel.SetSoundFormat(format);
        channel.LoadFromBytes(sound);
        return channel;
    }
};

}  // namespace jigsaw::test
