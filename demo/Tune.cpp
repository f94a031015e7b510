/*
 * Composes a sixteen-bar tune and returns it as the bytes of a MIDI file. The chords in
 * Progression become the harp, bass and string parts, while Melody is played by the flute alone.
 * Each part fills its own track and channel, placing notes by absolute tick, and all tracks close
 * at the same tick. ComposeTune puts a conductor track with title, metre and tempo in front and
 * encodes the set.
 */
#include "Tune.h"

#include "DemoRandom.h"
#include "MidiFile.h"

#include <array>

namespace jigsaw::demo {
namespace {

// Ticks per quarter note, also passed to the encoder; an eighth is 240 ticks, a bar 1920.
constexpr std::uint32_t Quarter = 480;
constexpr std::uint32_t Eighth = Quarter / 2;
constexpr std::uint32_t Bar = 4 * Quarter;
constexpr int Bars = 16;

// General MIDI programs (numbered from 0).
constexpr int Flute = 73;
constexpr int Harp = 46;
constexpr int Strings = 48;
constexpr int AcousticBass = 32;

struct TChord {
    int root;   // in the harp's octave
    int third;  // 4 major, 3 minor
};

// Roots are MIDI keys. Am is rooted at 45, below C at 48, so the bass, an octave lower, plays it
// at 33.
constexpr TChord C{48, 4}, Dm{50, 3}, Em{52, 3}, F{53, 4}, G{55, 4}, Am{45, 3};

// Each bar holds one chord, or two for half a bar each.
struct TBarChords {
    TChord first;
    // Read only when split is set; a bar of one chord just repeats first here.
    TChord second;
    bool split;
};

constexpr std::array<TBarChords, Bars> Progression = {{
    {C, C, false},
    {Am, Am, false},
    {F, F, false},
    {G, G, false},
    {C, C, false},
    {Em, Em, false},
    {F, G, true},
    {C, C, false},
    {F, F, false},
    {G, G, false},
    {Em, Em, false},
    {Am, Am, false},
    {Dm, Dm, false},
    {G, G, false},
    {F, G, true},
    {C, C, false},
}};

struct TMelodyNote {
    int key;  // 0 is a rest
    int eighths;
};

// The tune, bar by bar; every bar adds up to eight eighths.
const std::array<std::vector<TMelodyNote>, Bars> Melody = {{
    {{67, 2}, {72, 2}, {76, 3}, {74, 1}},
    {{72, 2}, {69, 2}, {76, 4}},
    {{77, 2}, {76, 1}, {74, 1}, {72, 2}, {69, 2}},
    {{71, 2}, {74, 2}, {79, 4}},
    {{79, 3}, {77, 1}, {76, 2}, {72, 2}},
    {{71, 2}, {76, 2}, {79, 4}},
    {{81, 2}, {79, 1}, {77, 1}, {74, 2}, {71, 2}},
    {{72, 6}, {0, 2}},
    {{81, 3}, {79, 1}, {77, 2}, {72, 2}},
    {{79, 2}, {77, 1}, {76, 1}, {74, 4}},
    {{76, 2}, {79, 2}, {83, 3}, {81, 1}},
    {{81, 2}, {76, 2}, {72, 4}},
    {{74, 2}, {77, 2}, {81, 3}, {79, 1}},
    {{77, 2}, {76, 1}, {74, 1}, {71, 4}},
    {{72, 2}, {74, 2}, {76, 2}, {74, 2}},
    {{72, 8}},
}};

void SetUpChannel(TMidiTrack& track, const char* name, int channel, int program, int volume,
                  int pan) {
    track.Name(0, name);
    track.Program(0, channel, program);
    track.Controller(0, channel, 7, volume);
    track.Controller(0, channel, 10, pan);
    track.Controller(0, channel, 91, 70);  // reverb
}

TMidiTrack MelodyTrack(TDemoRandom& random) {
    TMidiTrack track;
    SetUpChannel(track, "Flute", 0, Flute, 100, 70);
    for (int bar = 0; bar < Bars; ++bar) {
        // Starting each bar from its number keeps a miscounted bar from shifting the ones after
        // it.
        std::uint32_t tick = bar * Bar;
        for (const TMelodyNote& note : Melody[bar]) {
            std::uint32_t length = note.eighths * Eighth;
            if (note.key != 0) {
                bool onBeat = (tick % Quarter) == 0;
                int velocity = 74 + (onBeat ? 8 : 0) + random.Int(7);
                // Stopping 24 ticks early sets a note off from the next: an eighth sounds for 216
                // of its 240 ticks.
                track.Note(tick, length - 24, 0, note.key, velocity);
            }
            tick += length;
        }
    }
    track.End(Bars * Bar);
    return track;
}

// Climbs from the root and turns back, one note per eighth, the first one louder. C{48, 4} gives
// 48, 55, 60, 64, 67, 64, 60, 55, and half a bar takes the first four. eighths must not exceed the
// eight entries of steps.
void Arpeggio(TMidiTrack& track, TDemoRandom& random, std::uint32_t tick, TChord chord,
              int eighths) {
    const int steps[] = {0, 7, 12, 12 + chord.third, 19, 12 + chord.third, 12, 7};
    for (int i = 0; i < eighths; ++i)
        track.Note(tick + i * Eighth, Eighth * 3, 1, chord.root + steps[i],
                   56 + (i == 0 ? 10 : 0) + random.Int(6));
}

TMidiTrack HarpTrack(TDemoRandom& random) {
    TMidiTrack track;
    SetUpChannel(track, "Harp", 1, Harp, 84, 44);
    for (int bar = 0; bar < Bars; ++bar) {
        const TBarChords& chords = Progression[bar];
        if (chords.split) {
            Arpeggio(track, random, bar * Bar, chords.first, 4);
            Arpeggio(track, random, bar * Bar + 2 * Quarter, chords.second, 4);
        } else {
            Arpeggio(track, random, bar * Bar, chords.first, 8);
        }
    }
    track.End(Bars * Bar);
    return track;
}

TMidiTrack BassTrack() {
    TMidiTrack track;
    SetUpChannel(track, "Bass", 2, AcousticBass, 92, 64);
    for (int bar = 0; bar < Bars; ++bar) {
        const TBarChords& chords = Progression[bar];
        std::uint32_t tick = bar * Bar;
        int root = chords.first.root - 12;
        if (chords.split) {
            track.Note(tick, 2 * Quarter - 30, 2, root, 80);
            track.Note(tick + 2 * Quarter, 2 * Quarter - 30, 2, chords.second.root - 12, 76);
        } else {
            // The root holds for three beats and the fifth above it for one; the 30 ticks taken
            // off leave a gap before the next note.
            track.Note(tick, 3 * Quarter - 30, 2, root, 82);
            track.Note(tick + 3 * Quarter, Quarter - 30, 2, root + 7, 70);
        }
    }
    track.End(Bars * Bar);
    return track;
}

TMidiTrack StringsTrack() {
    TMidiTrack track;
    SetUpChannel(track, "Strings", 3, Strings, 58, 84);
    for (int bar = 0; bar < Bars; ++bar) {
        const TBarChords& chords = Progression[bar];
        // Sounds the chord an octave above the harp's root: C gives 60, 64 and 67.
        auto hold = [&](std::uint32_t tick, std::uint32_t length, TChord chord) {
            for (int step : {12, 12 + chord.third, 19})
                track.Note(tick, length - 10, 3, chord.root + step, 46);
        };
        if (chords.split) {
            hold(bar * Bar, 2 * Quarter, chords.first);
            hold(bar * Bar + 2 * Quarter, 2 * Quarter, chords.second);
        } else {
            hold(bar * Bar, Bar, chords.first);
        }
    }
    track.End(Bars * Bar);
    return track;
}

}  // namespace

std::vector<std::uint8_t> ComposeTune() {
    TDemoRandom random(201);
    TMidiTrack conductor;
    conductor.Name(0, "Quiet Afternoon");
    // MIDI writes the denominator as a power of two, so 4 and 2 mean 4/4.
    conductor.TimeSignature(0, 4, 2);
    // Microseconds per quarter note at 84 beats a minute: 714285 after integer division.
    conductor.Tempo(0, 60'000'000 / 84);
    conductor.End(Bars * Bar);
    // Braced initialisers run from left to right, so the flute draws from random before the harp;
    // swapping them would change the velocities of both.
    std::vector<TMidiTrack> tracks{conductor, MelodyTrack(random), HarpTrack(random), BassTrack(),
                                   StringsTrack()};
    return EncodeMidiFile(tracks, Quarter);
}

}  // namespace jigsaw::demo
