#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/MemoryStream.h"

namespace jigsaw {

// One entry of a hall-of-fame table. Time -1 marks an empty entry.
struct THighScoreData {
    std::string PlayerName;  // Windows-1252 text, any length, possibly empty
    int32_t Time = -1;       // the clock reading in seconds; lower is better
    uint8_t Difficulty = 0;  // 0 Easy, 1 Normal, 2 Hard

    friend bool operator==(const THighScoreData&, const THighScoreData&) = default;
};

// Difficulty numbers of the hall of fame.
enum THighScoreTable : uint8_t { hsEasy = 0, hsNormal = 1, hsHard = 2 };

// The three hall-of-fame tables, best first. A table is never trimmed: only its first ten
// entries are shown and compared with, but every entry is kept and written.
//
// File image: "HGSC"; for each non-empty table in the order Easy, Normal, Hard a section of u16
// tag (4321, 4322, 4323), u32 size of what follows within the section, u32 count and the entries
// (u32 name length, the name, i32 time, u8 difficulty); then the u16 end tag 4320.
class THighScore {
  public:
    static constexpr uint16_t kEndTag = 4320;
    static constexpr uint16_t kFirstTableTag = 4321;
    static constexpr int kTopTen = 10;

    // Inserts a copy before the first entry with a greater time or time -1, so equal times keep
    // their age order. An entry whose Difficulty names no table is not stored.
    void AddScore(const THighScoreData& entry);

    // The entry at `index` of the table, or the empty entry outside the table.
    [[nodiscard]] THighScoreData GetScore(uint8_t table, int32_t index) const;
    [[nodiscard]] THighScoreData GetEasyScore(int32_t index) const {
        return GetScore(hsEasy, index);
    }
    [[nodiscard]] THighScoreData GetNormalScore(int32_t index) const {
        return GetScore(hsNormal, index);
    }
    [[nodiscard]] THighScoreData GetHardScore(int32_t index) const {
        return GetScore(hsHard, index);
    }

    // True when `time` enters the table's top ten: it is lower than the entry at some place
    // 0 to 9 or that place is vacant. `place` is then that place, else -1.
    bool IsTopTen(uint8_t table, int32_t time, int32_t& place) const;
    bool IsEasyTopTen(int32_t time, int32_t& place) const { return IsTopTen(hsEasy, time, place); }
    bool IsNormalTopTen(int32_t time, int32_t& place) const {
        return IsTopTen(hsNormal, time, place);
    }
    bool IsHardTopTen(int32_t time, int32_t& place) const { return IsTopTen(hsHard, time, place); }

    // A whole table; an empty list for a number that names none.
    [[nodiscard]] const std::vector<THighScoreData>& Table(uint8_t table) const;

    // Writes the file image at the target's position.
    void SaveToStream(TMemoryStream& target) const;
    // Reads a file image from the source's position. Without the magic nothing is read and the
    // tables stay. A file that ends before its end tag raises EReadError and leaves the tables
    // as they were. Between sections, any other two-byte value is passed over.
    void LoadFromStream(TMemoryStream& source);
    void SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName);

    // True when the bytes begin with the file's magic: a hall-of-fame file, sound or damaged.
    [[nodiscard]] static bool IsHallOfFameImage(std::span<const uint8_t> bytes) noexcept;

  private:
    std::array<std::vector<THighScoreData>, 3> FTables;
};

// The name of the hall-of-fame file, looked up in the current directory.
inline constexpr const char* kHighScoreFileName = "highscorefile.dat";

}  // namespace jigsaw
