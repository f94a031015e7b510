#pragma once

#include <vector>

namespace jigsaw::demo {

// The demo's event sounds, synthesised: mono samples at SoundRate, peaks well below full scale so
// that several can be mixed at once.
constexpr int SoundRate = 44100;

[[nodiscard]] std::vector<double> SynthClick();
[[nodiscard]] std::vector<double> SynthTurn();
[[nodiscard]] std::vector<double> SynthSnap();
[[nodiscard]] std::vector<double> SynthWin();
[[nodiscard]] std::vector<double> SynthLose();
[[nodiscard]] std::vector<double> SynthQuit();

}  // namespace jigsaw::demo
