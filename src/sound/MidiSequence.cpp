/*
 * Turns the bytes of a MIDI file into one list of events timed in output frames, and writes a
 * simple tune out as such a file. Parsing first collects the events of all tracks by tick and
 * sorts them, then walks them once to find their times, because a tempo change in one track alters
 * the length of a tick in all of them. Malformed input ends in an exception, not in a partial
 * result. Writing turns notes into timed messages, sorts them and stores each with the ticks since
 * the one before.
 */
#include "sound/MidiSequence.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "sound/AudioOutput.h"
#include "sound/SoundErrors.h"

namespace jigsaw {

namespace {

constexpr double kMaxTuneMicroseconds = 24.0 * 3600.0 * 1e6;
constexpr uint8_t kTempoEvent = 0xFF;  // internal marker while ticks are turned into frames

[[noreturn]] void Damaged() {
    throw EMediaPlayerError("The MIDI file is damaged");
}

// Reads forward through bytes it does not own, which must outlive it. FPos never passes FSize, so
// Remaining cannot wrap; Peek and Take check before they give anything out, and the other reads
// are built on them.
class TReader {
  public:
    TReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    [[nodiscard]] bool AtEnd() const noexcept { return FPos >= FSize; }
    [[nodiscard]] size_t Remaining() const noexcept { return FSize - FPos; }
    [[nodiscard]] size_t Position() const noexcept { return FPos; }
    uint8_t Peek() const {
        if (AtEnd()) Damaged();
        return FData[FPos];
    }
    uint8_t U8() {
        const uint8_t v = Peek();
        ++FPos;
        return v;
    }
    uint32_t U16() { return (static_cast<uint32_t>(U8()) << 8) | U8(); }
    uint32_t U32() { return (U16() << 16) | U16(); }
    // A variable-length quantity: at most four bytes of seven bits.
    uint32_t Vlq() {
        // Seven bits a byte, highest first; a clear top bit marks the last: 81 48 gives 1 * 128 +
        // 72 = 200. A fourth byte that announces another is refused.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = U8();
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return value;
        }
        Damaged();
    }
    const uint8_t* Take(size_t count) {
        if (count > Remaining()) Damaged();
        const uint8_t* p = FData + FPos;
        FPos += count;
        return p;
    }

  private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

struct TTickEvent {
    uint64_t Tick;
    uint32_t Order;  // keeps events at one tick in file order
    TMidiEvent Event;
    uint32_t Tempo = 0;  // microseconds per quarter note, for a tempo event
};

// Channel messages carry one data byte for program change and channel pressure, two otherwise.
int DataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Appends one track's events to the list shared by all tracks and returns the tick where the track
// ends: at its end-of-track event or, without one, at the last event read.
uint64_t ReadTrack(TReader track, std::vector<TTickEvent>& events, std::vector<uint8_t>& sysex) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!track.AtEnd()) {
        tick += track.Vlq();
        // Only peeked at: under running status this is already the first data byte and must stay
        // unread for Data1.
        uint8_t status = track.Peek();
        if (status & 0x80)
            track.U8();
        else if (running == 0)
            Damaged();  // a data byte with no status to run on
        else
            status = running;

        TMidiEvent event;
        uint32_t tempo = 0;
        if (status < 0xF0) {
            running = status;
            event.Status = status;
            event.Data1 = track.U8();
            if (DataBytes(status) == 2) event.Data2 = track.U8();
            // Data bytes have seven bits, so a set top bit means that a status byte stands where
            // data belongs.
            if ((event.Data1 | event.Data2) & 0x80) Damaged();
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            const uint32_t length = track.Vlq();
            const uint8_t* body = track.Take(length);
            // Only complete F0 messages are sent; F7 escapes and split messages are skipped.
            if (status != 0xF0 || length == 0 || body[length - 1] != 0xF7) continue;
            event.Status = 0xF0;
            // An offset, not a pointer, because the vector may move its bytes as it grows.
            event.SysexOffset = static_cast<uint32_t>(sysex.size());
            // The closing F7 is left out: a body of 7E 7F 09 01 F7 is kept as four bytes.
            event.SysexLength = length - 1;
            sysex.insert(sysex.end(), body, body + length - 1);
        } else if (status == 0xFF) {
            running = 0;
            const uint8_t type = track.U8();
            const uint32_t length = track.Vlq();
            const uint8_t* body = track.Take(length);
            if (type == 0x2F) return tick;  // end of track
            // Other meta events are dropped, but their delta time already counts in tick.
            if (type != 0x51) continue;
            if (length != 3) Damaged();
            event.Status = kTempoEvent;
            // The bytes 07 A1 20 give 500000 microseconds, or 120 beats a minute.
            tempo = (static_cast<uint32_t>(body[0]) << 16) | (body[1] << 8) | body[2];
        } else {
            Damaged();  // real-time and common messages have no place in a file
        }
        events.push_back({tick, static_cast<uint32_t>(events.size()), event, tempo});
    }
    return tick;
}

void PutVlq(std::vector<uint8_t>& out, uint32_t value) {
    // Five groups of seven bits hold any 32-bit value. They are found lowest first and so written
    // backwards: 200 gives 48, then 01, and goes out as 81 48.
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

TMidiSequence TMidiSequence::Parse(std::span<const uint8_t> file) {
    TReader reader(file.data(), file.size());
    if (file.size() < 14 || std::memcmp(file.data(), "MThd", 4) != 0) Damaged();
    reader.Take(4);
    const uint32_t headerLength = reader.U32();
    if (headerLength < 6) Damaged();
    // With a reader of its own for the header, extra bytes in a longer one are passed over.
    TReader header(reader.Take(headerLength), headerLength);
    const uint32_t format = header.U16();
    header.U16();  // the track count: the chunks themselves say how many there are
    const uint32_t division = header.U16();
    if (format > 2 || division == 0) Damaged();

    TMidiSequence sequence;
    std::vector<TTickEvent> events;
    uint64_t endTick = 0;
    bool anyTrack = false;
    // A remainder too short for a chunk's id and length is ignored; a chunk longer than the rest
    // of the file makes Take throw.
    while (reader.Remaining() >= 8) {
        const uint8_t* id = reader.Take(4);
        const uint32_t length = reader.U32();
        const uint8_t* body = reader.Take(length);
        if (std::memcmp(id, "MTrk", 4) != 0) continue;
        anyTrack = true;
        endTick = std::max(endTick, ReadTrack(TReader(body, length), events, sequence.Sysex));
    }
    if (!anyTrack) Damaged();
    // std::sort is not stable, but Order is unique across the tracks, so events at one tick keep
    // their order, earlier tracks first.
    std::sort(events.begin(), events.end(), [](const TTickEvent& a, const TTickEvent& b) {
        return std::tie(a.Tick, a.Order) < std::tie(b.Tick, b.Order);
    });

    // Ticks to microseconds: a metrical division counts ticks per quarter note at the current
    // tempo (120 beats a minute until a tempo event says otherwise); an SMPTE one counts ticks
    // per frame of a fixed frame rate.
    const bool smpte = (division & 0x8000) != 0;
    double tickMicros;
    if (smpte) {
        // The high byte is the negated frame rate: 0xE728 gives 256 - 231 = 25 frames of 40 ticks,
        // so 1000 microseconds a tick.
        const int fps = 256 - static_cast<int>(division >> 8);
        const uint32_t ticksPerFrame = division & 0xFF;
        if (fps <= 0 || ticksPerFrame == 0) Damaged();
        tickMicros = 1e6 / (fps * ticksPerFrame);
    } else {
        tickMicros = 500000.0 / division;
    }
    double micros = 0;
    uint64_t lastTick = 0;
    // Ticks passed in must not decrease, or the unsigned difference would wrap. Only the returned
    // frame is rounded, not the running time, so rounding errors do not add up.
    auto advance = [&](uint64_t tick) {
        micros += static_cast<double>(tick - lastTick) * tickMicros;
        lastTick = tick;
        if (micros > kMaxTuneMicroseconds) Damaged();
        return static_cast<int64_t>(micros * kOutputRate / 1e6 + 0.5);
    };
    sequence.Events.reserve(events.size());
    for (TTickEvent& e : events) {
        // Timed before the tempo changes, so ticks up to a tempo event count at the old one: at
        // division 480, 480 ticks at 500000 and 480 more at 250000 end at 0.75 seconds.
        e.Event.Frame = advance(e.Tick);
        if (e.Event.Status == kTempoEvent) {
            // A tempo of zero would stop the clock, so the previous one stays in force.
            if (!smpte && e.Tempo != 0) tickMicros = static_cast<double>(e.Tempo) / division;
            continue;
        }
        sequence.Events.push_back(e.Event);
    }
    sequence.LengthFrames = advance(std::max(endTick, lastTick));
    return sequence;
}

std::vector<uint8_t> WriteMidiFile(const TMidiTune& tune) {
    struct TTimed {
        uint32_t Tick;
        int Order;  // note offs before note ons at one tick
        uint8_t Bytes[3];
    };
    std::vector<TTimed> timed;
    uint32_t endTick = tune.EndTick;
    for (const auto& [channel, program] : tune.Programs)
        timed.push_back({0, 0, {static_cast<uint8_t>(0xC0 | (channel & 0x0F)), program, 0}});
    for (const TMidiNote& note : tune.Notes) {
        const auto ch = static_cast<uint8_t>(note.Channel & 0x0F);
        timed.push_back(
            {note.Start, 2, {static_cast<uint8_t>(0x90 | ch), note.Key, note.Velocity}});
        timed.push_back(
            {note.Start + note.Length, 1, {static_cast<uint8_t>(0x80 | ch), note.Key, 0}});
        endTick = std::max(endTick, note.Start + note.Length);
    }
    // When a key's note ends at tick 480 and the key is struck again there, the note off must go
    // first, or it would cut off the new note. Program changes, with order 0, come before both.
    std::stable_sort(timed.begin(), timed.end(), [](const TTimed& a, const TTimed& b) {
        return std::tie(a.Tick, a.Order) < std::tie(b.Tick, b.Order);
    });

    std::vector<uint8_t> track;
    const uint32_t tempo = tune.MicrosecondsPerQuarter;
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16),
                               static_cast<uint8_t>(tempo >> 8), static_cast<uint8_t>(tempo)});
    uint32_t tick = 0;
    for (const TTimed& t : timed) {
        PutVlq(track, t.Tick - tick);
        tick = t.Tick;
        const int size = (t.Bytes[0] & 0xF0) == 0xC0 ? 2 : 3;
        track.insert(track.end(), t.Bytes, t.Bytes + size);
    }
    // The loop over the notes raised endTick to the last note off, so this difference cannot wrap.
    PutVlq(track, endTick - tick);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    file.push_back(static_cast<uint8_t>(tune.TicksPerQuarter >> 8));
    file.push_back(static_cast<uint8_t>(tune.TicksPerQuarter));
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The length stands ahead of the track's bytes, which is why the track is built whole first.
    Put32(file, static_cast<uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace jigsaw
