#include "persist/HighScore.h"

#include <algorithm>
#include <array>

#include "base/Files.h"

namespace jigsaw {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'H', 'G', 'S', 'C'};

// Table returns a reference, so a number that names no table needs an empty list that outlives the
// call.
const std::vector<THighScoreData>& NoTable() {
    static const std::vector<THighScoreData> empty;
    return empty;
}

}  // namespace

void THighScore::AddScore(const THighScoreData& entry) {
    if (entry.Difficulty > hsHard) return;
    auto& table = FTables[entry.Difficulty];
    // Passing over equal times puts a newcomer behind them: with 30, 50 and 80 stored, a new 50
    // lands at index 2.
    auto it = table.begin();
    while (it != table.end() && !(it->Time > entry.Time || it->Time == -1)) ++it;
    table.insert(it, entry);
}

const std::vector<THighScoreData>& THighScore::Table(uint8_t table) const {
    return table <= hsHard ? FTables[table] : NoTable();
}

THighScoreData THighScore::GetScore(uint8_t table, int32_t index) const {
    const auto& entries = Table(table);
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return {};
    return entries[static_cast<size_t>(index)];
}

bool THighScore::IsTopTen(uint8_t table, int32_t time, int32_t& place) const {
    for (int32_t i = 0; i < kTopTen; ++i) {
        // Past the end of the table GetScore returns an entry with time -1, which counts as
        // vacant. A table of three entries therefore takes any time at place 3 at the latest, and
        // an unknown table number yields place 0.
        THighScoreData entry = GetScore(table, i);
        if (time < entry.Time || entry.Time == -1) {
            place = i;
            return true;
        }
    }
    place = -1;
    return false;
}

void THighScore::SaveToStream(TMemoryStream& target) const {
    TMemoryStream image;
    image.WriteBytes(kMagic.data(), kMagic.size());
    for (uint8_t t = hsEasy; t <= hsHard; ++t) {
        const auto& table = FTables[t];
        if (table.empty()) continue;
        image.WriteU16(static_cast<uint16_t>(kFirstTableTag + t));
        // The section's size is known only after its entries are written, so a zero holds its
        // place until then.
        size_t sizeAt = image.Position();
        image.WriteU32(0);
        image.WriteU32(static_cast<uint32_t>(table.size()));
        for (const auto& entry : table) {
            image.WriteString(entry.PlayerName);
            image.WriteI32(entry.Time);
            image.WriteU8(entry.Difficulty);
        }
        size_t end = image.Position();
        image.Seek(sizeAt);
        // The 4 bytes of the size field itself are not counted. One entry named "Ann" gives 4 for
        // the count, 4 + 3 for the name, 4 for the time and 1 for the difficulty: 16.
        image.WriteU32(static_cast<uint32_t>(end - sizeAt - 4));
        // Back to the end, or the next section would overwrite this one's entries.
        image.Seek(end);
    }
    image.WriteU16(kEndTag);
    target.WriteBytes(image.Bytes());
}

void THighScore::LoadFromStream(TMemoryStream& source) {
    TMemoryStream image;
    image.CopyFrom(source, source.Remaining());
    image.Seek(0);
    // Too short for the magic is no hall-of-fame file either.
    if (image.Size() < kMagic.size()) return;
    std::array<uint8_t, 4> magic{};
    image.ReadBytes(magic.data(), magic.size());
    if (magic != kMagic) return;

    // Read into a copy, so that a damaged file changes nothing.
    std::array<std::vector<THighScoreData>, 3> tables = FTables;
    for (;;) {
        uint16_t tag = image.ReadU16();
        if (tag == kEndTag) break;
        if (tag < kFirstTableTag || tag > kFirstTableTag + hsHard) continue;  // filler
        (void)image.ReadU32();  // the section size is not needed
        uint32_t count = image.ReadU32();
        auto& table = tables[tag - kFirstTableTag];
        // A section replaces its table's entries, and a repeated tag replaces the earlier section.
        // A table without a section keeps what it had, since the copy started from FTables.
        table.clear();
        // Every entry takes at least 9 bytes, so a hostile count soon meets the end of the data.
        for (uint32_t i = 0; i < count; ++i) {
            THighScoreData entry;
            entry.PlayerName = image.ReadString();
            entry.Time = image.ReadI32();
            entry.Difficulty = image.ReadU8();
            table.push_back(std::move(entry));
        }
    }
    FTables = std::move(tables);
}

void THighScore::SaveToFile(const std::string& fileName) const {
    TMemoryStream image;
    SaveToStream(image);
    WriteFileBytes(fileName, image.Bytes());
}

bool THighScore::IsHallOfFameImage(std::span<const uint8_t> bytes) noexcept {
    return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

void THighScore::LoadFromFile(const std::string& fileName) {
    TMemoryStream image(ReadFileBytes(fileName));
    LoadFromStream(image);
}

}  // namespace jigsaw
