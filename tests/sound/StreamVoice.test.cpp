#include "sound/StreamVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "SoundFixtures.h"

namespace jigsaw {
namespace {

// A decoder whose rewind takes as long as the test wants, as a MIDI rewind does when it waits
// for the synthesis thread. It plays a constant level.
class TSlowRewindDecoder final : public IStreamDecoder {
  public:
    size_t Decode(int16_t* out, size_t frames) override {
        std::fill(out, out + frames * kOutputChannels, int16_t{100});
        return frames;
    }
    void Rewind() override {
        InRewind.set_value();
        Release.get_future().wait();
    }

    std::promise<void> InRewind;
    std::promise<void> Release;
};

TEST(StreamVoice, ThePullNeverWaitsForADecoderThatRewinds) {
    auto output = TAudioOutput::CreateManual();
    auto decoder = std::make_unique<TSlowRewindDecoder>();
    TSlowRewindDecoder& slow = *decoder;
    std::future<void> inRewind = slow.InRewind.get_future();
    TStreamVoice voice(output, std::move(decoder), 0);
    voice.Rewind();
    voice.Start();
    ASSERT_EQ(inRewind.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    // The device's pull, while the decoding thread is inside the rewind: silence for now,
    // at once.
    std::vector<int32_t> mix(256 * kOutputChannels, 0);
    auto pull = std::async(std::launch::async, [&] { voice.MixInto(mix.data(), 256, TPull::Now); });
    const bool answered = pull.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    slow.Release.set_value();
    pull.wait();
    EXPECT_TRUE(answered) << "the pull waited for the decoder's rewind";
    EXPECT_EQ(std::count(mix.begin(), mix.end(), 0), static_cast<ptrdiff_t>(mix.size()));

    // Once the rewind is done the sound plays.
    ASSERT_TRUE(test::WaitUntil([&] {
        std::fill(mix.begin(), mix.end(), 0);
        voice.MixInto(mix.data(), 256, TPull::Now);
        return mix.front() == 100;
    }));
    voice.Stop();
}

}  // namespace
}  // namespace jigsaw
