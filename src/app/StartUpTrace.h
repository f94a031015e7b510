#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace jigsaw {

// An opt-in trace of where the time of a start goes. With the environment variable
// JIGSAW_TRACE set (to anything but "0"), each phase writes one line to stderr:
//
//     jigsaw-trace   123.4 ms  <phase>
//
// The milliseconds count from JIGSAW_TRACE_START, a CLOCK_MONOTONIC reading in nanoseconds
// that whoever starts the player may give (so that the trace counts from the exec), or else
// from the first phase traced. Without the variable nothing is written and a phase costs one
// test of a flag.
[[nodiscard]] bool TraceEnabled() noexcept;
void TracePhase(std::string_view phase);
// With the trace on, traces "first frame, W x H" once the first frame with pieces is on the
// screen: when the host's first paint with `showsPieces` true is over and the window flushed.
void TraceFirstFrame(QWidget& host, std::function<bool()> showsPieces);

}  // namespace jigsaw
