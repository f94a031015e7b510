/*
 * Checks how the three score tables order their entries and how they survive being written and
 * read. Entries go in through AddScore, out through SaveToStream into memory, and back through
 * LoadFromStream; some streams are built by hand to pin the byte layout or to break it. A load
 * either replaces the tables or leaves them as they were.
 */
#include "persist/HighScore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace jigsaw {
namespace {

THighScoreData Entry(const std::string& name, int32_t time, uint8_t difficulty = hsNormal) {
    return {name, time, difficulty};
}

// Rewinds after writing, because a load reads from the current position and would otherwise start
// at the end.
TMemoryStream Image(const THighScore& scores) {
    TMemoryStream s;
    scores.SaveToStream(s);
    s.Seek(0);
    return s;
}

TEST(HighScore, EmptyTableAcceptsAnyTimeAtPlaceZero) {
    THighScore scores;
    int32_t place = 99;
    EXPECT_TRUE(scores.IsEasyTopTen(123456, place));
    EXPECT_EQ(place, 0);
    EXPECT_EQ(scores.GetHardScore(0).Time, -1);
    EXPECT_EQ(scores.GetNormalScore(-1), THighScoreData{});
}

TEST(HighScore, TenthPlaceAndTheEleventhEntry) {
    THighScore scores;
    // Added slowest first, so each new entry goes to the front; times 100 to 1000 end up at places
    // 0 to 9.
    for (int32_t t = 1000; t >= 100; t -= 100) scores.AddScore(Entry("p" + std::to_string(t), t));
    int32_t place = 0;
    // A tie with tenth place does not qualify and sets place to -1, while 999 beats 1000 and takes
    // index 9.
    EXPECT_FALSE(scores.IsNormalTopTen(1000, place));
    EXPECT_EQ(place, -1);
    EXPECT_TRUE(scores.IsNormalTopTen(999, place));
    EXPECT_EQ(place, 9);
    scores.AddScore(Entry("new", 999));
    ASSERT_EQ(scores.Table(hsNormal).size(), 11u);
    EXPECT_EQ(scores.GetNormalScore(9).PlayerName, "new");
    EXPECT_EQ(scores.GetNormalScore(10).Time, 1000);  // no longer shown, still kept

    TMemoryStream s = Image(scores);
    THighScore back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Table(hsNormal), scores.Table(hsNormal));
}

TEST(HighScore, EqualTimesKeepTheirAgeOrder) {
    THighScore scores;
    scores.AddScore(Entry("first", 50, hsHard));
    // An equal time goes behind those already there, which gives fast, first, second, third.
    scores.AddScore(Entry("second", 50, hsHard));
    scores.AddScore(Entry("fast", 10, hsHard));
    scores.AddScore(Entry("third", 50, hsHard));
    scores.AddScore(Entry("nowhere", 1, 3));  // no such table
    ASSERT_EQ(scores.Table(hsHard).size(), 4u);
    EXPECT_EQ(scores.GetHardScore(0).PlayerName, "fast");
    EXPECT_EQ(scores.GetHardScore(1).PlayerName, "first");
    EXPECT_EQ(scores.GetHardScore(3).PlayerName, "third");
    EXPECT_TRUE(scores.Table(3).empty());
}

TEST(HighScore, FileImageOfOneNormalEntry) {
    THighScore scores;
    scores.AddScore(Entry("", 42));
    TMemoryStream s = Image(scores);
    // Magic, one section (tag, size, count, an entry of 9 bytes for an empty name), end tag.
    std::vector<uint8_t> expected = {'H', 'G', 'S', 'C', 0xE2, 0x10, 13, 0, 0, 0, 1,    0,   0,
                                     0,   0,   0,   0,   0,    42,   0,  0, 0, 1, 0xE0, 0x10};
    // Numbers are little-endian: E2 10 is tag 4322 and E0 10 is 4320. The size 13 covers the
    // 4-byte count and the entry's 4-byte name length, 4-byte time and 1-byte difficulty. The
    // empty Easy and Hard tables write no section.
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), expected);
    THighScore back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.GetNormalScore(0), Entry("", 42));
}

TEST(HighScore, ReadingToleratesFillerAndRepeatedTags) {
    auto section = [](TMemoryStream& s, uint16_t tag, const THighScoreData& e) {
        s.WriteU16(tag);
        s.WriteU32(static_cast<uint32_t>(4 + 9 + e.PlayerName.size()));
        s.WriteU32(1);
        s.WriteString(e.PlayerName);
        s.WriteI32(e.Time);
        s.WriteU8(e.Difficulty);
    };
    TMemoryStream s;
    s.WriteBytes(std::vector<uint8_t>{'H', 'G', 'S', 'C'});
    section(s, 4321, Entry("Ann", 5, hsEasy));
    s.WriteU32(0);  // four bytes of filler
    section(s, 4323, Entry("Bob", 6, hsHard));
    section(s, 4323, Entry("Cy", 7, hsNormal));  // replaces the first Hard table
    s.WriteU16(4320);
    s.WriteBytes(std::vector<uint8_t>{1, 2, 3});  // never read
    s.Seek(0);
    THighScore scores;
    scores.LoadFromStream(s);
    EXPECT_EQ(scores.GetEasyScore(0).PlayerName, "Ann");
    ASSERT_EQ(scores.Table(hsHard).size(), 1u);
    EXPECT_EQ(scores.GetHardScore(0).PlayerName, "Cy");
    // The section's tag alone picks the table; the entry's own difficulty is not compared with it.
    EXPECT_EQ(scores.GetHardScore(0).Difficulty, hsNormal);  // stored as read
}

TEST(HighScore, MagicThenEndGivesEmptyTablesAndWrongMagicIsIgnored) {
    TMemoryStream bare(std::vector<uint8_t>{'H', 'G', 'S', 'C', 0xE0, 0x10});
    THighScore scores;
    scores.LoadFromStream(bare);
    for (uint8_t t = 0; t < 3; ++t) EXPECT_TRUE(scores.Table(t).empty());

    THighScore kept;
    kept.AddScore(Entry("Ann", 5));
    // A wrong or incomplete magic raises nothing and keeps the old table, unlike a file that
    // breaks off after a correct magic.
    for (auto bytes :
         {std::vector<uint8_t>{'h', 'g', 's', 'c', 0xE0, 0x10}, std::vector<uint8_t>{'H', 'G'}}) {
        TMemoryStream other(bytes);
        kept.LoadFromStream(other);
        EXPECT_EQ(kept.Table(hsNormal).size(), 1u);
    }
}

TEST(HighScore, CutShortFileFailsAndChangesNothing) {
    THighScore full;
    full.AddScore(Entry("Ann", 5, hsEasy));
    full.AddScore(Entry("Bob", 6, hsHard));
    TMemoryStream s = Image(full);
    // Cuts after the magic, after the first section's tag and size (4 + 2 + 4 = 10), and inside
    // the 2-byte end tag. Even the last must keep the old entry, so the tables may be replaced
    // only once the end tag has been read.
    for (size_t keep : {size_t{4}, size_t{10}, s.Size() - 1}) {
        TMemoryStream cut(s.Data(), keep);
        THighScore scores;
        scores.AddScore(Entry("old", 1, hsEasy));
        EXPECT_THROW(scores.LoadFromStream(cut), EReadError) << keep;
        EXPECT_EQ(scores.GetEasyScore(0).PlayerName, "old");
    }
    // A hostile count meets the end of the data.
    TMemoryStream hostile;
    hostile.WriteBytes(std::vector<uint8_t>{'H', 'G', 'S', 'C', 0xE1, 0x10});
    hostile.WriteU32(0);
    // Allocating for this count up front could fail with another exception type, so entries have
    // to be read until the data run out.
    hostile.WriteU32(0xFFFFFFFF);
    hostile.Seek(0);
    THighScore scores;
    EXPECT_THROW(scores.LoadFromStream(hostile), EReadError);
}

TEST(HighScore, FilesRoundTrip) {
    auto path = (std::filesystem::temp_directory_path() /
                 ("jigsaw-highscore-" + std::to_string(::getpid()) + ".dat"))
                    .string();
    THighScore scores;
    // The lone byte 0xEB is not valid UTF-8, so names must pass through as raw bytes.
    scores.AddScore(Entry("Zo\xEB", 77, hsEasy));
    scores.SaveToFile(path);
    THighScore back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.GetEasyScore(0), Entry("Zo\xEB", 77, hsEasy));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace jigsaw
