#include "MidiFile.h"

#include <gtest/gtest.h>

namespace jigsaw::demo {
namespace {

TEST(MidiFile, VariableLengthQuantities) {
    // The examples of the Standard MIDI File format description.
    const std::pair<std::uint32_t, std::vector<std::uint8_t>> cases[] = {
        {0x00, {0x00}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [value, bytes] : cases) EXPECT_EQ(EncodeVariableLength(value), bytes) << value;
}

TEST(MidiFile, EventsInTimeOrderWithTheEndAfterTheLastRelease) {
    TMidiTrack track;
    track.End(100);  // earlier than the note's release: it still comes last
    track.Note(96, 200, 1, 60, 90);
    track.Program(0, 1, 46);
    // clang-format off
    const std::vector<std::uint8_t> expected = {
        'M', 'T', 'r', 'k', 0, 0, 0, 16,
        0x00, 0xC1, 46,              // program at 0
        0x60, 0x91, 60, 90,          // note on at 96
        0x81, 0x48, 0x81, 60, 0x40,  // note off 200 ticks later
        0x00, 0xFF, 0x2F, 0x00,      // end of track
    };
    // clang-format on
    EXPECT_EQ(track.Encode(), expected);
}

TEST(MidiFile, AFileOfFormatOneWithItsTracks) {
    std::vector<std::uint8_t> file = EncodeMidiFile({TMidiTrack(), TMidiTrack()}, 480);
    const std::vector<std::uint8_t> header = {'M', 'T', 'h', 'd', 0, 0,    0,
                                              6,   0,   1,   0,   2, 0x01, 0xE0};
    ASSERT_EQ(file.size(), header.size() + 2 * 12);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
}

}  // namespace
}  // namespace jigsaw::demo
