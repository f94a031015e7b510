/*
 * Feeds small MIDI files, built by hand or by the writer, to the parser and checks the events that
 * come back. Ticks are expected as frames at the output rate, following the tempo or the SMPTE
 * division in force. Damaged and cut files must raise the media player's error instead of giving a
 * partial sequence.
 */
#include "sound/MidiSequence.h"

#include <gtest/gtest.h>

#include "sound/AudioOutput.h"
#include "sound/SoundErrors.h"

namespace jigsaw {
namespace {

// A format 0 file around one track body.
std::vector<uint8_t> File(const std::vector<uint8_t>& track, uint16_t division = 480) {
    // Numbers are big-endian: a header length of 6, format 0, one track, then the division, where
    // 480 becomes bytes 1 and 0xE0. The header takes 14 bytes and the track's tag and length 8
    // more, so the body starts at offset 22; the damage tests rely on these offsets.
    std::vector<uint8_t> f = {'M',
                              'T',
                              'h',
                              'd',
                              0,
                              0,
                              0,
                              6,
                              0,
                              0,
                              0,
                              1,
                              static_cast<uint8_t>(division >> 8),
                              static_cast<uint8_t>(division)};
    f.insert(f.end(), {'M', 'T', 'r', 'k'});
    // The length is taken from the body, so a body that stops inside an event still has a truthful
    // chunk length.
    const auto n = static_cast<uint32_t>(track.size());
    f.insert(f.end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                       static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
    f.insert(f.end(), track.begin(), track.end());
    return f;
}

TEST(MidiSequence, WrittenTuneReadsBackTimedByTheTempo) {
    TMidiTune tune;
    tune.TicksPerQuarter = 96;
    tune.MicrosecondsPerQuarter = 250000;  // a quarter lasts 0.25 s
    tune.Programs = {{9, 0}, {0, 40}};
    // Start tick, length, channel, key and velocity. The second note ends at tick 96 + 48 = 144,
    // which is 1.5 quarters or 0.375 s.
    tune.Notes = {{0, 96, 0, 60, 100}, {96, 48, 9, 38, 90}};
    tune.EndTick = 384;
    const TMidiSequence s = TMidiSequence::Parse(WriteMidiFile(tune));
    // Two programs, two note ons and two note offs.
    ASSERT_EQ(s.Events.size(), 6u);
    EXPECT_EQ(s.Events[0].Status, 0xC9);
    EXPECT_EQ(s.Events[1].Status, 0xC0);
    EXPECT_EQ(s.Events[1].Data1, 40);
    EXPECT_EQ(s.Events[2].Status, 0x90);
    EXPECT_EQ(s.Events[2].Frame, 0);
    // At one tick the note off comes before the next note on.
    EXPECT_EQ(s.Events[3].Status, 0x80);
    EXPECT_EQ(s.Events[3].Frame, kOutputRate / 4);
    EXPECT_EQ(s.Events[4].Status, 0x99);
    EXPECT_EQ(s.Events[5].Frame, 16538);  // 0.375 s, rounded
    // The end tick sets the length, not the last note: 384 ticks are four quarters, one second.
    EXPECT_EQ(s.LengthFrames, kOutputRate);
}

TEST(MidiSequence, RunningStatusTempoChangesSysexAndForeignChunks) {
    // 0x83 0x60 is 3 * 128 + 96 = 480 ticks, and tempo bytes 0F 42 40 are 1000000 microseconds.
    // Tempo and text events yield no entries, which leaves two note ons, the sysex and one note
    // off.
    const std::vector<uint8_t> track = {
        0x00, 0x90, 60,   100,                           // note on
        0x60, 62,   100,                                 // running status after 96 ticks
        0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,        // tempo: 1 s a quarter
        0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // GM on
        0x00, 0xFF, 0x01, 0x02, 'h',  'i',               // a text event, skipped
        0x83, 0x60, 0x80, 60,   0,                       // 480 ticks later
        0x00, 0xFF, 0x2F, 0x00,
    };
    std::vector<uint8_t> file = File(track);
    file.insert(file.end(), {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2});  // a chunk of another kind
    const TMidiSequence s = TMidiSequence::Parse(file);
    ASSERT_EQ(s.Events.size(), 4u);
    EXPECT_EQ(s.Events[1].Status, 0x90);
    EXPECT_EQ(s.Events[1].Data1, 62);
    // Without a tempo event a quarter lasts 0.5 s, so 96 of 480 ticks last 0.1 s.
    EXPECT_EQ(s.Events[1].Frame, kOutputRate / 10);  // 96 ticks at 120 bpm
    EXPECT_EQ(s.Events[2].Status, 0xF0);
    // The file gives five bytes, but the closing 0xF7 is not kept.
    ASSERT_EQ(s.Events[2].SysexLength, 4u);
    EXPECT_EQ(s.Sysex[s.Events[2].SysexOffset], 0x7E);
    // The new tempo counts from its own tick on; the 0.1 s before it stays as it was.
    EXPECT_EQ(s.Events[3].Frame, kOutputRate / 10 + kOutputRate);  // 480 ticks at 60 bpm
    EXPECT_EQ(s.LengthFrames, s.Events[3].Frame);
}

TEST(MidiSequence, SmpteDivisionCountsTicksPerFrame) {
    // 25 frames a second, 40 ticks a frame: a tick is a millisecond.
    const std::vector<uint8_t> track = {0x00, 0x90, 60,   100,  0x87, 0x68, 0x80,
                                        60,   0,    0x00, 0xFF, 0x2F, 0x00};
    // The high byte holds -25 in two's complement, the low byte 40. The delta 0x87 0x68 is 7 * 128
    // + 104 = 1000 ticks, one second.
    const TMidiSequence s =
        TMidiSequence::Parse(File(track, static_cast<uint16_t>((256 - 25) << 8 | 40)));
    ASSERT_EQ(s.Events.size(), 2u);
    EXPECT_EQ(s.Events[1].Frame, kOutputRate);  // 1000 ticks
}

TEST(MidiSequence, DamagedFilesGiveAClearError) {
    const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
    // Appends a proper end of track, so the body is the sole fault. The cut cases use File
    // directly, because the bytes must really stop there.
    auto track = [&](std::vector<uint8_t> body) {
        body.insert(body.end(), end.begin(), end.end());
        return File(body);
    };
    std::vector<uint8_t> beyond = File(end);
    // Offset 21 is the low byte of the track length, at offsets 18 to 21; a length of 4 becomes
    // 64.
    beyond[21] = 0x40;  // the track claims more bytes than follow
    std::vector<uint8_t> shortHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1, 0, 0};
    std::vector<uint8_t> noTrack = File(end);
    // Keeps the 14 header bytes, which still announce one track.
    noTrack.resize(14);
    // The last case waits 268435455 ticks at about 16.8 s a quarter, over a hundred days. The
    // five-byte delta breaks the limit of four bytes for a variable-length number.
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"not MIDI", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 0, 0}},
        {"short header", shortHeader},
        {"no track", noTrack},
        {"division 0", File(end, 0)},
        {"track beyond end", beyond},
        {"five-byte delta", track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})},
        {"data without status", track({0x00, 60, 100})},
        {"status in data", track({0x00, 0x90, 60, 0x90})},
        {"real-time byte", track({0x00, 0xF8})},
        {"cut note", File({0x00, 0x90, 60})},
        {"cut sysex", File({0x00, 0xF0, 0x7F, 1, 2})},
        {"short tempo", track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})},
        {"longer than a day",
         track({0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100})},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since the loop shares its expectations.
        SCOPED_TRACE(c.Name);
        try {
            (void)TMidiSequence::Parse(c.Bytes);
            ADD_FAILURE() << "no error";
        } catch (const EMediaPlayerError& e) {
            EXPECT_EQ(e.Message(), "The MIDI file is damaged");
        }
    }
}

TEST(MidiSequence, EveryTruncationEitherReadsOrFailsCleanly) {
    TMidiTune tune;
    tune.Notes = {{0, 100, 0, 60, 100}, {50, 100, 1, 64, 100}};
    const std::vector<uint8_t> file = WriteMidiFile(tune);
    // Runs over the proper prefixes, from the empty file to one lacking just its last byte. The
    // complete file is left out because it would parse.
    for (size_t size = 0; size < file.size(); ++size) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_THROW((void)TMidiSequence::Parse(cut), EMediaPlayerError) << size;
    }
}

}  // namespace
}  // namespace jigsaw
