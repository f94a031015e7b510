#pragma once

// The peak resident memory of the test process, which a test can reset before the work it
// measures: a reproducer of a runaway allocation shows as a high peak even when the memory is
// given back at once.

#include <fstream>
#include <string>

namespace jigsaw::test {

// Starts a new peak from the memory held now (Linux: "5" to clear_refs resets VmHWM).
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak since the last reset, in MiB; 0 where the system does not tell.
inline long PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

}  // namespace jigsaw::test
