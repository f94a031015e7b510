#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw::demo {

// One track of a Standard MIDI File: events at absolute ticks, written in time order.
class TMidiTrack {
  public:
    void Name(std::uint32_t tick, const std::string& name);
    void Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);
    void TimeSignature(std::uint32_t tick, int numerator, int denominatorPower);
    void Program(std::uint32_t tick, int channel, int program);
    void Controller(std::uint32_t tick, int channel, int controller, int value);
    void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
    // The end of the track; without it the track ends at its last event.
    void End(std::uint32_t tick);

    // The track chunk: "MTrk", its length and the events with their delta times.
    [[nodiscard]] std::vector<std::uint8_t> Encode() const;

  private:
    struct TEvent {
        std::uint32_t tick;
        int order;  // at one tick, note-offs sound before note-ons and the end comes last
        std::size_t sequence;
        std::vector<std::uint8_t> bytes;
    };
    void Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<TEvent> FEvents;
};

// A variable-length quantity: seven bits a byte, most significant first.
[[nodiscard]] std::vector<std::uint8_t> EncodeVariableLength(std::uint32_t value);

// A whole file in format 1 (tracks played together).
[[nodiscard]] std::vector<std::uint8_t> EncodeMidiFile(const std::vector<TMidiTrack>& tracks,
                                                       std::uint16_t ticksPerQuarter);

}  // namespace jigsaw::demo
