#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace jigsaw {

// One event of a MIDI file, timed in output frames from the start of the tune.
struct TMidiEvent {
    int64_t Frame = 0;
    uint8_t Status = 0;  // a channel message (0x80 to 0xEF), or 0xF0 for a system exclusive one
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    uint32_t SysexOffset = 0;  // into TMidiSequence::Sysex, for 0xF0
    uint32_t SysexLength = 0;
};

// A standard MIDI file (format 0, 1 or 2) flattened into one list of events in time order, with
// the tempo map applied. Format 2 tracks are played together, like format 1 ones.
struct TMidiSequence {
    std::vector<TMidiEvent> Events;
    std::vector<uint8_t> Sysex;  // the bodies of system exclusive messages, without F0
    int64_t LengthFrames = 0;    // to the end of the longest track

    // Raises EMediaPlayerError("The MIDI file is damaged") for anything that is not a whole,
    // well-formed MIDI file, and for tunes longer than a day.
    [[nodiscard]] static TMidiSequence Parse(std::span<const uint8_t> file);
};

// A note of a tune to be written as a MIDI file; times in ticks.
struct TMidiNote {
    uint32_t Start = 0;
    uint32_t Length = 0;
    uint8_t Channel = 0;
    uint8_t Key = 60;
    uint8_t Velocity = 100;
};

// A tune for WriteMidiFile: General MIDI programs per channel, then notes.
struct TMidiTune {
    uint16_t TicksPerQuarter = 480;
    uint32_t MicrosecondsPerQuarter = 500000;
    std::vector<std::pair<uint8_t, uint8_t>> Programs;  // channel, program
    std::vector<TMidiNote> Notes;
    uint32_t EndTick = 0;  // the track ends here, or after the last note off when earlier
};

// Writes a format 0 MIDI file holding the tune.
[[nodiscard]] std::vector<uint8_t> WriteMidiFile(const TMidiTune& tune);

}  // namespace jigsaw
