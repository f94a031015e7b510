/*
 * Times start-up phases against one start point, held in a function-local static that reads the
 * environment on first use and stays fixed afterwards. The entry points consult it first, so a
 * trace that is off neither reads the clock nor installs a filter. The first frame is caught by an
 * event filter on the host, which reports through TracePhase.
 */
#include "app/StartUpTrace.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace jigsaw {

namespace {

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct TTrace {
    bool Enabled = false;
    int64_t Start = 0;

    TTrace() {
        const char* flag = std::getenv("JIGSAW_TRACE");
        Enabled = flag != nullptr && *flag != '\0' && std::strcmp(flag, "0") != 0;
        if (!Enabled) return;
        const char* start = std::getenv("JIGSAW_TRACE_START");
        char* end = nullptr;
        Start = start != nullptr ? std::strtoll(start, &end, 10) : 0;
        // A given start counts only if the number runs to the end of the string and is positive:
        // "12x" stops at the x, so the present reading is used.
        if (start == nullptr || end == start || *end != '\0' || Start <= 0)
            Start = MonotonicNanoseconds();
    }
};

TTrace& Trace() {
    static TTrace trace;
    return trace;
}

class TFirstFrameTrace final : public QObject {
  public:
    TFirstFrameTrace(QWidget& host, std::function<bool()> showsPieces)
        : QObject(&host), FHost(host), FShowsPieces(std::move(showsPieces)) {
        host.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && !FSeen && FShowsPieces()) {
            FSeen = true;
            // The paint is still to be delivered when the filter sees it; a zero timer fires once
            // control is back in the event loop. With this as context, destroying the host cancels
            // the call.
            QTimer::singleShot(0, this, [this] {
                TracePhase("first frame, " + std::to_string(FHost.width()) + " x " +
                           std::to_string(FHost.height()));
                deleteLater();
            });
        }
        return false;
    }

  private:
    QWidget& FHost;
    std::function<bool()> FShowsPieces;
    bool FSeen = false;
};

}  // namespace

bool TraceEnabled() noexcept {
    return Trace().Enabled;
}

void TraceFirstFrame(QWidget& host, std::function<bool()> showsPieces) {
    // The host owns the filter as its QObject parent.
    if (Trace().Enabled) new TFirstFrameTrace(host, std::move(showsPieces));
}

void TracePhase(std::string_view phase) {
    const TTrace& trace = Trace();
    if (!trace.Enabled) return;
    const double ms = double(MonotonicNanoseconds() - trace.Start) / 1e6;
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "jigsaw-trace %8.1f ms  %.*s\n", ms, int(phase.size()), phase.data());
    std::fflush(stderr);
}

}  // namespace jigsaw
