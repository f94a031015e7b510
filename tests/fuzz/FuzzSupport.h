#pragma once

// What every fuzz target shares. A target feeds its input to one reader of outside data; the
// system's own errors (jigsaw::Exception and its kinds) are the clear answer to bad input and
// are caught, while anything else escaping - another exception, a crash, a sanitizer report, an
// allocation past the limit, a hang - is a finding.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Exception.h"

namespace jigsaw::fuzz {

// Runs `work`, taking the system's errors as the answer it may give.
template <typename TWork>
void Guarded(TWork&& work) {
    try {
        work();
    } catch (const jigsaw::Exception&) {
    }
}

// A check of a rule the code promises; breaking it is a finding like a crash.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

// The input as a file of its own in memory, for readers that take a file name.
class TMemoryFile {
  public:
    explicit TMemoryFile(std::span<const uint8_t> bytes) : FFd(memfd_create("fuzz", 0)) {
        Require(FFd >= 0);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(FFd, bytes.data() + done, bytes.size() - done);
            Require(n > 0);
            done += static_cast<size_t>(n);
        }
    }
    ~TMemoryFile() { close(FFd); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;
    [[nodiscard]] std::string Path() const { return "/proc/self/fd/" + std::to_string(FFd); }

  private:
    int FFd;
};

}  // namespace jigsaw::fuzz
