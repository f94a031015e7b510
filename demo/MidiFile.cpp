/*
 * Builds Standard MIDI Files in memory from musical events. The adding methods of TMidiTrack turn
 * an event into its message bytes at once and store them with an absolute tick and a rank, so
 * callers may add events in any time order. Encode sorts a copy, replaces absolute ticks by
 * distances and wraps the result as a chunk, leaving the track unchanged. EncodeMidiFile puts the
 * header before the chunks of all tracks.
 */
#include "MidiFile.h"

#include <algorithm>

namespace jigsaw::demo {
namespace {

// Most significant byte first, as MIDI files require; bits above the lowest sixteen are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value >> 16);
    PutU16(out, value & 0xFFFF);
}

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

// Works from the low end: the last byte has its top bit clear, and the bytes put before it have it
// set to say that more follow. 200 becomes 0x81 0x48 (1 * 128 + 72), and 0 still gives one byte.
// The format allows four bytes at most, so values should stay below 2^28.
std::vector<std::uint8_t> EncodeVariableLength(std::uint32_t value) {
    std::vector<std::uint8_t> out{Byte(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), Byte(0x80 | (value & 0x7F)));
    return out;
}

// The running number keeps events of equal tick and order as they were added, since std::sort
// alone does not promise that.
void TMidiTrack::Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    FEvents.push_back({tick, order, FEvents.size(), std::move(bytes)});
}

void TMidiTrack::Name(std::uint32_t tick, const std::string& name) {
    std::vector<std::uint8_t> bytes{0xFF, 0x03};
    auto length = EncodeVariableLength(static_cast<std::uint32_t>(name.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    Add(tick, 0, std::move(bytes));
}

// The tempo is a 24-bit number: 500000 (120 quarters a minute) is stored as 07 A1 20.
void TMidiTrack::Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
    Add(tick, 0,
        {0xFF, 0x51, 0x03, Byte(microsecondsPerQuarter >> 16), Byte(microsecondsPerQuarter >> 8),
         Byte(microsecondsPerQuarter)});
}

// The denominator is given as a power of two, so 6/8 time is passed as 6 and 3.
void TMidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominatorPower) {
    Add(tick, 0, {0xFF, 0x58, 0x04, Byte(numerator), Byte(denominatorPower), 24, 8});
}

void TMidiTrack::Program(std::uint32_t tick, int channel, int program) {
    Add(tick, 0, {Byte(0xC0 | channel), Byte(program)});
}

void TMidiTrack::Controller(std::uint32_t tick, int channel, int controller, int value) {
    Add(tick, 0, {Byte(0xB0 | channel), Byte(controller), Byte(value)});
}

// Stores the start and the release as two events. The release ranks lower, so a key struck again
// on the tick where it ends is let go first and then sounds anew. For the same reason the length
// must be at least 1: with 0 the release would sort before its own start. The channel runs from 0
// to 15, as it shares a byte with the message type.
void TMidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key,
                      int velocity) {
    Add(tick, 2, {Byte(0x90 | channel), Byte(key), Byte(velocity)});
    Add(tick + length, 1, {Byte(0x80 | channel), Byte(key), 0x40});
}

void TMidiTrack::End(std::uint32_t tick) {
    Add(tick, 3, {0xFF, 0x2F, 0x00});
}

std::vector<std::uint8_t> TMidiTrack::Encode() const {
    // The end marker is written once, after everything else, even where it was set earlier than
    // the last note's release: nothing may follow it.
    std::vector<TEvent> events;
    std::uint32_t end = 0;
    for (const TEvent& event : FEvents) {
        if (event.order == 3)
            end = std::max(end, event.tick);
        else
            events.push_back(event);
    }
    std::sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    if (!events.empty()) end = std::max(end, events.back().tick);
    events.push_back({end, 3, 0, {0xFF, 0x2F, 0x00}});
    std::vector<std::uint8_t> body;
    std::uint32_t last = 0;
    for (const TEvent& event : events) {
        // Sorting guarantees that this unsigned difference cannot wrap. Ticks 0, 480, 480 give the
        // distances 0, 480, 0.
        auto delta = EncodeVariableLength(event.tick - last);
        body.insert(body.end(), delta.begin(), delta.end());
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        last = event.tick;
    }
    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    // The length precedes the events, so the body has to be complete before the chunk is put
    // together.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The header holds 6 bytes of data: the format, the track count and the time division. Keep
// ticksPerQuarter below 0x8000, because the top bit switches the division to time-code frames.
std::vector<std::uint8_t> EncodeMidiFile(const std::vector<TMidiTrack>& tracks,
                                         std::uint16_t ticksPerQuarter) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    PutU32(out, 6);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(tracks.size()));
    PutU16(out, ticksPerQuarter);
    for (const TMidiTrack& track : tracks) {
        auto chunk = track.Encode();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace jigsaw::demo
