// The generated assets themselves: stable from build to build, sounds that do not clip, a tune
// of the intended length, a background that tiles, and a manifest that fits them.

#include "EventSounds.h"
#include "Pictures.h"
#include "Tune.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <functional>
#include <set>

namespace jigsaw::demo {
namespace {

TEST(DemoAssets, PicturesAreTheSameOnEveryRunAndOfTheRightSize) {
    const std::function<QImage()> paints[] = {PaintMountainLake, PaintRoseWindow, PaintSummerMeadow,
                                              PaintHarbourSunset};
    for (const auto& paint : paints) {
        QImage first = paint();
        EXPECT_EQ(first.size(), QSize(PictureWidth, PictureHeight));
        // Painting twice in one process exposes state left over from the first run or randomness
        // that is not reseeded.
        EXPECT_EQ(first, paint());
    }
}

TEST(DemoAssets, TheBackgroundTilesWithoutASeam) {
    QImage tile = PaintFeltBackground();
    // The loop below uses one index for both rows and columns, so the tile has to be square.
    ASSERT_EQ(tile.width(), tile.height());
    const int n = tile.width();
    // Sums the absolute differences of the three colour channels, 0 for equal pixels and 765 at
    // most.
    auto difference = [&](int x1, int y1, int x2, int y2) {
        QColor a = tile.pixelColor(x1, y1), b = tile.pixelColor(x2, y2);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Across the wrap the texture changes no more than between any two neighbouring columns.
    double across = 0, inside = 0;
    for (int i = 0; i < n; ++i) {
        // The last column meets the first, and the last row the first, when the tile repeats. The
        // pair in the middle of the tile serves as the yardstick.
        across += difference(n - 1, i, 0, i) + difference(i, n - 1, i, 0);
        inside += difference(n / 2 - 1, i, n / 2, i) + difference(i, n / 2 - 1, i, n / 2);
    }
    // Both sums cover 2n pixel pairs, so they compare directly.
    EXPECT_LT(across, inside * 1.5);
}

TEST(DemoAssets, EventSoundsAreShortAudibleAndBelowFullScale) {
    struct Case {
        const char* name;
        std::function<std::vector<double>()> synth;
        double maxSeconds;
    };
    const Case cases[] = {{"click", SynthClick, 0.1}, {"turn", SynthTurn, 0.3},
                          {"snap", SynthSnap, 0.5},   {"win", SynthWin, 3.0},
                          {"lose", SynthLose, 3.0},   {"quit", SynthQuit, 1.5}};
    for (const Case& c : cases) {
        std::vector<double> samples = c.synth();
        ASSERT_FALSE(samples.empty()) << c.name;
        // Seconds times samples per second gives the permitted sample count.
        EXPECT_LE(samples.size(), c.maxSeconds * SoundRate) << c.name;
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3) << c.name;
        EXPECT_LE(peak, 0.71) << c.name;
        // No click of its own where it starts and stops.
        EXPECT_LT(std::abs(samples.front()), 0.01) << c.name;
        EXPECT_LT(std::abs(samples.back()), 0.01) << c.name;
        // Compares the doubles exactly, so the synthesis must repeat to the last bit.
        EXPECT_EQ(samples, c.synth()) << c.name;
    }
}

// Walks one track chunk and answers the tick of its last event.
std::uint32_t TrackLength(const std::vector<std::uint8_t>& file, std::size_t& at) {
    // The caller must leave at on a chunk header: four letters, a big-endian four-byte length,
    // then the events. On return at stands behind the chunk, so repeated calls walk the whole
    // file.
    EXPECT_EQ(std::string(file.begin() + at, file.begin() + at + 4), "MTrk");
    std::uint32_t length =
        (file[at + 4] << 24) | (file[at + 5] << 16) | (file[at + 6] << 8) | file[at + 7];
    std::size_t end = at + 8 + length;
    std::size_t p = at + 8;
    std::uint32_t tick = 0;
    while (p < end) {
        std::uint32_t delta = 0;
        // Delta times hold seven bits per byte, with the high bit set on all but the last: 0x81
        // 0x48 gives (1 << 7) | 72 = 200. The condition also advances p, so the loop ends just
        // behind the number.
        do delta = (delta << 7) | (file[p] & 0x7F);
        while (file[p++] & 0x80);
        tick += delta;
        // Each event must carry its own status byte; MIDI's running status, which omits a repeated
        // one, would be misread here.
        std::uint8_t status = file[p++];
        if (status == 0xFF) {
            // Passes the meta event's type; the next step passes its length byte and the data.
            p += 1;
            p += 1 + file[p];  // lengths here are all below 128
        } else if ((status & 0xF0) == 0xC0) {
            // A program change has a single data byte.
            p += 1;
        } else {
            // Two data bytes fit notes and controllers, but not channel pressure or SysEx, so a
            // tune using those needs another branch.
            p += 2;
        }
    }
    // A misjudged event size would usually carry p beyond the chunk's end.
    EXPECT_EQ(p, end);
    at = end;
    return tick;
}

TEST(DemoAssets, TheTuneLastsBetweenHalfAMinuteAndAMinute) {
    std::vector<std::uint8_t> tune = ComposeTune();
    EXPECT_EQ(tune, ComposeTune());
    ASSERT_GT(tune.size(), 14u);
    EXPECT_EQ(std::string(tune.begin(), tune.begin() + 4), "MThd");
    // The header chunk takes 14 bytes: four letters, a four-byte length, then format, track count
    // and division in two big-endian bytes each.
    int tracks = (tune[10] << 8) | tune[11];
    int division = (tune[12] << 8) | tune[13];
    EXPECT_EQ(tracks, 5);
    std::size_t at = 14;
    std::uint32_t longest = 0;
    // The tracks sound together, so the longest one sets the duration.
    for (int i = 0; i < tracks; ++i) longest = std::max(longest, TrackLength(tune, at));
    EXPECT_EQ(at, tune.size());
    // Ticks divided by ticks per quarter note give beats, played at 84 a minute: with a division
    // of 480, 26880 ticks are 56 beats or 40 seconds. The tempo is not read from the tune, so a
    // change there must be repeated here.
    double seconds = longest / static_cast<double>(division) * 60.0 / 84.0;
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 60);
}

// A failed open or parse is recorded without stopping, and the caller then gets an empty object.
QJsonObject Manifest() {
    QFile file(JIGSAW_DEMO_SOURCE_DIR "/project.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Adds the positive command numbers of one target's items, submenus included. An item of another
// target is dropped with its whole subtree. A missing Target reads as 0, and missing Children as
// an empty array, which ends the recursion.
void CollectCommands(const QJsonArray& items, int target, std::set<int>& commands) {
    for (const QJsonValue& value : items) {
        QJsonObject item = value.toObject();
        if (item["Target"].toInt() != target) continue;
        if (item["Command"].toInt() > 0) commands.insert(item["Command"].toInt());
        CollectCommands(item["Children"].toArray(), target, commands);
    }
}

TEST(DemoAssets, TheManifestNamesTheGeneratedFilesAndReachesEveryCommand) {
    QJsonObject manifest = Manifest();
    const std::set<QString> generated = {
        "landscape.jpg", "rosewindow.jpg", "meadow.jpg", "harbour.jpg", "felt.jpg", "click.wav",
        "turn.wav",      "snap.wav",       "win.wav",    "lose.wav",    "quit.wav", "tune.mid"};
    QJsonArray pictures = manifest["Pictures"].toArray();
    int puzzles = 0;
    for (const QJsonValue& picture : pictures) {
        EXPECT_TRUE(generated.count(picture["File"].toString()))
            << picture["File"].toString().toStdString();
        // Goes through double because toInt() answers 0 for a number beyond the int range, as an
        // ID with its top bit set would be.
        auto id = static_cast<std::uint32_t>(picture["ID"].toDouble());
        // Only IDs with a zero upper half count as puzzles: 0x00000005 does, 0x00050000 does not.
        if ((id & 0xFFFF0000u) == 0) ++puzzles;
    }
    EXPECT_GE(puzzles, 3);
    int background = manifest["BackgroundIndex"].toInt();
    ASSERT_LT(background, pictures.size());
    // The background must have a zero lower half instead.
    EXPECT_EQ(static_cast<std::uint32_t>(pictures[background].toObject()["ID"].toDouble()) & 0xFFFFu, 0u);
    std::set<int> waves;
    for (const QJsonValue& wave : manifest["Waves"].toArray()) {
        EXPECT_TRUE(generated.count(wave["File"].toString()));
        waves.insert(wave["ID"].toInt());
    }
    QJsonArray events = manifest["SoundEvents"].toArray();
    // Stops the test here because the loops below index entries up to 9.
    ASSERT_EQ(events.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // Entry i has to describe event i, since the later check looks events up by position.
        EXPECT_EQ(events[i].toObject()["Event"].toInt(), i);
        for (const QJsonValue& sound : events[i].toObject()["Sounds"].toArray())
            EXPECT_TRUE(waves.count(sound.toInt()));
    }
    // Events 1, 2 and 3 are left out, so they may be silent.
    for (int event : {0, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(events[event].toObject()["Sounds"].toArray().isEmpty()) << event;
    const std::set<int> everyCommand = {1, 2, 3, 5, 6, 7, 8, 10};
    // Each target must offer the full set by itself; set equality also rejects a command outside
    // it.
    for (int target : {0, 1}) {
        std::set<int> commands;
        CollectCommands(manifest["Menus"].toArray(), target, commands);
        EXPECT_EQ(commands, everyCommand) << "target " << target;
    }
    EXPECT_EQ(manifest["PictureOrder"].toInt(), 0);
}

}  // namespace
}  // namespace jigsaw::demo
