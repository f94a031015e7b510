// Sound files made to hurt: each loads (or is refused) at once, and plays what it can.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "ChannelTest.h"

namespace jigsaw {
namespace {

class HostileSounds : public test::ChannelTest {};

// An MP3 file whose Info frame claims a frame count far beyond its bytes: libmpg123 resampling
// to the output's rate once worked through every claimed frame, seconds for a few kilobytes.
TEST_F(HostileSounds, AnInfoFrameClaimingAbsurdlyManyFramesChangesNothing) {
    std::vector<uint8_t> mp3 = test::EncodeMpeg(440, 0.2, 22050, 1);
    if (mp3.empty()) GTEST_SKIP() << "no MPEG audio encoder in libavcodec";
    const char* tags[] = {"Info", "Xing"};
    auto tag = std::search(mp3.begin(), mp3.end(), tags[0], tags[0] + 4);
    if (tag == mp3.end()) tag = std::search(mp3.begin(), mp3.end(), tags[1], tags[1] + 4);
    if (tag == mp3.end() || (tag[7] & 1) == 0) GTEST_SKIP() << "the encoder wrote no frame count";
    // After the tag, four bytes of flags (bit 0: a frame count follows) and the count itself.
    const uint8_t count[] = {0x4E, 0x36, 0x6A, 0x69};
    std::copy(std::begin(count), std::end(count), tag + 8);

    const auto start = std::chrono::steady_clock::now();
    TVxMediaPlayer& channel = AddChannel(sfMP3, mp3);
    channel.Play();
    const std::vector<int16_t> heard = test::Pull(*Output, test::Frames(0.1));
    EXPECT_GT(test::Rms(heard), 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace jigsaw
