/*
 * Builds six short mono sounds from sine waves, decaying envelopes and seeded noise. Each public
 * function allocates its buffer at full length, mixes its parts into it by addition, and passes
 * the result through Finish, which sets the final peak. Levels inside a sound are therefore only
 * relative to each other. Notes are MIDI numbers and times are seconds, turned into sample
 * positions with SoundRate.
 */
#include "EventSounds.h"

#include "DemoRandom.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::demo {
namespace {

constexpr double Pi = 3.14159265358979323846;

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * SoundRate), 0.0);
}

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz.
double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Scales to the given peak and fades the first and last few milliseconds, so no sound starts
// or stops with a click of its own.
std::vector<double> Finish(std::vector<double> samples, double peak) {
    double highest = 0;
    for (double s : samples) highest = std::max(highest, std::abs(s));
    // An all-zero buffer has no peak to scale from, and dividing by it would fill the samples with
    // NaN.
    if (highest > 0)
        for (double& s : samples) s *= peak / highest;
    // At 44100 samples a second the fades are 22 samples (about 0.5 ms) in and 220 (about 5 ms)
    // out. The cap at half the buffer keeps them from overlapping in a very short sound, and makes
    // both zero for an empty one.
    const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 2, SoundRate / 2000);
    const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 2, SoundRate / 200);
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<double>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
    return samples;
}

// A brass-like note: harmonics that fade faster the higher they are, a quick swell and a
// release, with vibrato creeping in on long notes.
void AddBrass(std::vector<double>& out, double start, double length, int note, double level) {
    double f = NoteFrequency(note);
    auto first = static_cast<std::size_t>(start * SoundRate);
    // The extra 0.12 s holds the release, which has fallen to about 5% by then (exp(-3)). A note
    // reaching past the buffer is cut off there, so the caller must allocate room for the tail.
    auto count = static_cast<std::size_t>((length + 0.12) * SoundRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / SoundRate;
        // No vibrato for the first 0.25 s, then it grows to its full depth of 0.6% at about 0.58
        // s.
        double vibrato =
            1 + 0.006 * std::min(1.0, std::max(0.0, t - 0.25) * 3) * std::sin(2 * Pi * 5.5 * t);
        // The phase is summed sample by sample because the frequency varies; computing it as
        // frequency times t would make the pitch swing grow with time.
        phase += 2 * Pi * f * vibrato / SoundRate;
        double envelope = std::min(1.0, t / 0.015) * (0.75 + 0.25 * std::exp(-t / 0.08));
        if (t > length) envelope *= std::exp(-(t - length) / 0.04);
        double value = 0;
        // All eight harmonics follow the one phase and so stay locked together. The highest brass
        // note used here, 84, puts its eighth at about 8.4 kHz, well under half the sample rate.
        for (int k = 1; k <= 8; ++k) value += std::sin(k * phase) / k * std::exp(-t * k * 0.6);
        out[first + i] += level * envelope * value;
    }
}

// A bell: inharmonic partials, each dying away at its own rate.
void AddBell(std::vector<double>& out, double start, int note, double level) {
    const double ratios[] = {1.0, 2.0, 2.76, 5.4};
    const double amplitudes[] = {1.0, 0.5, 0.3, 0.12};
    const double decays[] = {0.7, 0.35, 0.22, 0.08};
    double f = NoteFrequency(note);
    auto first = static_cast<std::size_t>(start * SoundRate);
    // A bell has no length of its own: it rings until the buffer ends, and the fade in Finish
    // closes whatever is left.
    for (std::size_t i = first; i < out.size(); ++i) {
        double t = static_cast<double>(i - first) / SoundRate;
        double value = 0;
        for (int k = 0; k < 4; ++k)
            value +=
                amplitudes[k] * std::exp(-t / decays[k]) * std::sin(2 * Pi * f * ratios[k] * t);
        out[i] += level * std::min(1.0, t / 0.002) * value;
    }
}

}  // namespace

std::vector<double> SynthClick() {
    std::vector<double> out = Silence(0.04);
    TDemoRandom random(101);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SoundRate;
        out[i] = 0.6 * std::sin(2 * Pi * 2400 * t) * std::exp(-t / 0.004) +
                 0.4 * std::sin(2 * Pi * 1200 * t) * std::exp(-t / 0.008) +
                 0.3 * random.Range(-1, 1) * std::exp(-t / 0.0015);
    }
    return Finish(out, 0.55);
}

std::vector<double> SynthTurn() {
    std::vector<double> out = Silence(0.15);
    TDemoRandom random(102);
    double phase = 0;
    double noise = 0;
    const double length = 0.15;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SoundRate;
        // The pitch climbs from 560 Hz to 1180 Hz over the sound, so the phase is accumulated here
        // too.
        phase += 2 * Pi * (560 + 620 * t / length) / SoundRate;
        // A soft whoosh of low-passed noise under a rising blip.
        noise += 0.08 * (random.Range(-1, 1) - noise);
        double blip = std::min(1.0, t / 0.008) * std::exp(-t / 0.05) * std::sin(phase);
        // The half sine is zero at both ends only while length equals the duration given to
        // Silence. The factor 2.5 lifts the noise, which the low-pass cuts to about a fifth of its
        // strength.
        double whoosh = std::sin(Pi * t / length) * noise * 2.5;
        out[i] = 0.7 * blip + 0.3 * whoosh;
    }
    return Finish(out, 0.45);
}

std::vector<double> SynthSnap() {
    std::vector<double> out = Silence(0.32);
    TDemoRandom random(103);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SoundRate;
        double thump = std::sin(2 * Pi * 160 * t) * std::exp(-t / 0.03);
        double wood = 0.6 * std::sin(2 * Pi * 1050 * t) * std::exp(-t / 0.018) +
                      0.3 * std::sin(2 * Pi * 2630 * t) * std::exp(-t / 0.01);
        double tick = 0.5 * random.Range(-1, 1) * std::exp(-t / 0.002);
        out[i] = thump + wood + tick;
    }
    // A small bright chime tells the player the piece found its place.
    AddBell(out, 0.015, 91, 0.25);
    return Finish(out, 0.7);
}

std::vector<double> SynthWin() {
    std::vector<double> out = Silence(2.3);
    const int run[] = {67, 72, 76, 79};
    // Each note starts 0.13 s after the last but sounds for 0.23 s with its release, so the notes
    // overlap. Four steps end at 0.52 s, where the chord and the bells enter.
    for (int i = 0; i < 4; ++i) AddBrass(out, i * 0.13, 0.11, run[i], 0.5);
    for (int note : {72, 76, 79, 84}) AddBrass(out, 0.52, 1.35, note, 0.35);
    for (int i = 0; i < 3; ++i) AddBell(out, 0.52 + i * 0.09, 96 + i * 3, 0.08);
    return Finish(out, 0.7);
}

std::vector<double> SynthLose() {
    std::vector<double> out = Silence(2.4);
    const int notes[] = {67, 66, 65, 64};
    const double lengths[] = {0.34, 0.34, 0.34, 1.0};
    double start = 0;
    for (int i = 0; i < 4; ++i) {
        double f = NoteFrequency(notes[i] - 12);
        auto first = static_cast<std::size_t>(start * SoundRate);
        // The 0.1 s release runs into the next note, since start advances by the bare length. The
        // last note begins at 1.02 s and ends at 2.12 s, inside the 2.4 s buffer.
        auto count = static_cast<std::size_t>((lengths[i] + 0.1) * SoundRate);
        double phase = 0;
        for (std::size_t j = 0; j < count && first + j < out.size(); ++j) {
            double t = static_cast<double>(j) / SoundRate;
            // Only the long last note wavers, by 1.2% either way.
            double vibrato = i == 3 ? 1 + 0.012 * std::sin(2 * Pi * 4.5 * t) : 1;
            phase += 2 * Pi * f * vibrato / SoundRate;
            double envelope = std::min(1.0, t / 0.03);
            if (t > lengths[i]) envelope *= std::exp(-(t - lengths[i]) / 0.035);
            // A warm, muted tone: odd harmonics falling off quickly.
            double value = std::sin(phase) + std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25 +
                           0.3 * std::sin(2 * phase);
            out[first + j] += envelope * value;
        }
        start += lengths[i];
    }
    return Finish(out, 0.6);
}

std::vector<double> SynthQuit() {
    std::vector<double> out = Silence(1.3);
    AddBell(out, 0.0, 76, 0.6);
    AddBell(out, 0.24, 72, 0.6);
    return Finish(out, 0.6);
}

}  // namespace jigsaw::demo
