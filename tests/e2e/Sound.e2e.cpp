// The real player's sound under Xvfb: what the audio device was given, recorded by SDL's disk
// driver.

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "E2ESupport.h"

namespace jigsaw::e2e {
namespace {

constexpr qint64 kBytesPerSecond = 44100 * 2 * 2;

// The demo's background music is a MIDI tune: heard, it shows that the player found its decoder
// module beside itself, loaded it while the pieces were cut, and opened the device on the side.
TEST(SoundE2E, TheDemosTuneIsHeardOnceTheBoardIsUp) {
    TPlayerRun run;
    const std::string recording = run.Path("heard.raw");
    run.SetEnvironment("SDL_AUDIODRIVER", "disk");
    run.SetEnvironment("SDL_DISKAUDIOFILE", QString::fromStdString(recording));
    run.Start(JIGSAW_DEMO);
    ASSERT_TRUE(WaitForWindow("^Choose Image To Play$"));
    ClickIn(Windows("^Choose Image To Play$").front(), 72, 248);  // "Play"
    ASSERT_GT(WaitForPlayArea(), 0);

    // The disk driver writes at the pace of a sound card.
    const QFileInfo file(QString::fromStdString(recording));
    for (int i = 0; i < 100 && QFileInfo(file.filePath()).size() < 3 * kBytesPerSecond; ++i)
        Pause(100);
    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    ASSERT_GE(static_cast<qint64>(bytes.size()), 3 * kBytesPerSecond) << "the device stalled";
    std::vector<int16_t> samples(static_cast<size_t>(kBytesPerSecond));  // the first 2 s
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    EXPECT_GT(std::sqrt(sum / double(samples.size())), 300.0) << "the tune is not heard";

    Key("Escape");
    ASSERT_TRUE(WaitForWindows("^Jigsaw Demo$", 2)) << "no question";
    Key("Return");  // Yes
    EXPECT_EQ(run.WaitForExit(), 0);
}

}  // namespace
}  // namespace jigsaw::e2e
