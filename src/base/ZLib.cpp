#include "base/ZLib.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace jigsaw {
namespace {

voidpf SystemAlloc(voidpf, uInt items, uInt size) {
    if (size != 0 && items > std::numeric_limits<size_t>::max() / size) return Z_NULL;
    return std::malloc(static_cast<size_t>(items) * size);
}

void SystemFree(voidpf, voidpf address) {
    std::free(address);
}

z_stream NewZStream() {
    z_stream z{};
    z.zalloc = SystemAlloc;
    z.zfree = SystemFree;
    z.opaque = Z_NULL;
    return z;
}

// zlib takes at most 4 GiB per call; feeding larger buffers in slices keeps us correct.
uInt Slice(size_t n) {
    return static_cast<uInt>(std::min<size_t>(n, std::numeric_limits<uInt>::max()));
}

size_t RoundUp256(size_t n) {
    return (n + 255) / 256 * 256;
}

}  // namespace

int ZLibLevel(TCompressionLevel level) noexcept {
    switch (level) {
        case TCompressionLevel::clNone:
            return 0;
        case TCompressionLevel::clFastest:
            return 1;
        case TCompressionLevel::clMax:
            return 9;
        case TCompressionLevel::clDefault:
            break;
    }
    return Z_DEFAULT_COMPRESSION;
}

std::vector<uint8_t> CompressBuf(const void* input, size_t size, TCompressionLevel level) {
    z_stream z = NewZStream();
    std::vector<uint8_t> out(RoundUp256(size + size / 10 + 12));
    int rc = deflateInit(&z, ZLibLevel(level));
    if (rc < 0) throw EZCompressionError(zError(rc));
    const auto* in = static_cast<const Bytef*>(input);
    size_t consumed = 0;
    size_t produced = 0;
    for (;;) {
        size_t inSlice = Slice(size - consumed);
        z.next_in = const_cast<Bytef*>(in + consumed);
        z.avail_in = static_cast<uInt>(inSlice);
        z.next_out = out.data() + produced;
        z.avail_out = Slice(out.size() - produced);
        size_t before_in = z.avail_in, before_out = z.avail_out;
        rc = deflate(&z, consumed + inSlice == size ? Z_FINISH : Z_NO_FLUSH);
        consumed += before_in - z.avail_in;
        produced += before_out - z.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc < 0 && rc != Z_BUF_ERROR) {
            deflateEnd(&z);
            throw EZCompressionError(zError(rc));
        }
        if (produced == out.size()) out.resize(out.size() + 256);
    }
    deflateEnd(&z);
    out.resize(produced);
    out.shrink_to_fit();
    return out;
}

std::vector<uint8_t> DecompressBuf(const void* input, size_t size, size_t estimate, size_t limit) {
    TInflater inflater(std::span(static_cast<const uint8_t*>(input), size), limit);
    const size_t step = std::max<size_t>(RoundUp256(size), 256);
    limit = inflater.Limit();
    std::vector<uint8_t> out;
    out.reserve(std::min(estimate != 0 ? estimate : step, limit));
    // The buffer keeps its slack at the end rather than being shrunk: shrinking copies it, and
    // for a moment the body would be held twice.
    while (!inflater.AtEnd()) (void)inflater.Pull(out, std::max(step, out.capacity() - out.size()));
    return out;
}

namespace {

// Bytes inflated per call into a caller's buffer, and the size of the buffer that passed-over
// bytes go through.
constexpr size_t kInflateChunk = 1024 * 1024;
constexpr size_t kPassBuffer = 64 * 1024;

}  // namespace

struct TInflater::TState {
    z_stream Z = NewZStream();
    std::unique_ptr<uint8_t[]> Scratch;
};

TInflater::TInflater(std::span<const uint8_t> input, size_t limit)
    : FState(std::make_unique<TState>()),
      FInput(input),
      FLimit(limit == kInflateLimitOfInput ? InflateLimit(input.size()) : limit) {
    const int rc = inflateInit(&FState->Z);
    if (rc != Z_OK) {
        FState.reset();
        throw EZDecompressionError(zError(rc));
    }
}

TInflater::~TInflater() {
    if (FState) inflateEnd(&FState->Z);
}

void TInflater::Fail(int code) {
    FFailure = code;
    throw EZDecompressionError(zError(code));
}

size_t TInflater::Inflate(uint8_t* out, size_t room) {
    if (FFailure != 0) Fail(FFailure);
    z_stream& z = FState->Z;
    size_t written = 0;
    while (written < room && !FEnd) {
        const size_t give = std::min(room - written, RoomBeforeLimit());
        z.next_in = const_cast<Bytef*>(FInput.data() + FConsumed);
        z.avail_in = Slice(FInput.size() - FConsumed);
        z.next_out = out + written;
        z.avail_out = Slice(give);
        const size_t inBefore = z.avail_in, outBefore = z.avail_out;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const size_t in = inBefore - z.avail_in, made = outBefore - z.avail_out;
        FConsumed += in;
        FProduced += made;
        written += made;
        if (FProduced > FLimit) Fail(Z_MEM_ERROR);
        if (rc == Z_STREAM_END) {
            FEnd = true;
            break;
        }
        // Anything but progress is the end of a damaged stream: a buffer error with room left
        // means the input ran out (cut-off data), and a request for a preset dictionary can
        // never be answered. Either would otherwise be asked again forever.
        if (rc != Z_OK) Fail(rc);
        if (in == 0 && made == 0) Fail(Z_BUF_ERROR);
    }
    return written;
}

size_t TInflater::Pull(std::vector<uint8_t>& target, size_t count) {
    const size_t start = target.size();
    // A large read gets its room at once: only the pages that are written are ever touched,
    // and the buffer is not copied as it grows.
    if (count >= kInflateChunk)
        target.reserve(start + std::min(count, RoomBeforeLimit()));
    size_t total = 0;
    try {
        while (total < count && !FEnd) {
            const size_t chunk = std::min(count - total, kInflateChunk);
            target.resize(start + total + chunk);
            total += Inflate(target.data() + start + total, chunk);
            target.resize(start + total);
        }
    } catch (...) {
        target.resize(start + total);
        throw;
    }
    return total;
}

size_t TInflater::Pass(size_t count) {
    if (!FState->Scratch) FState->Scratch = std::make_unique<uint8_t[]>(kPassBuffer);
    size_t total = 0;
    while (total < count && !FEnd)
        total += Inflate(FState->Scratch.get(), std::min(count - total, kPassBuffer));
    return total;
}

void CompressStream(const TMemoryStream& source, TMemoryStream& target) noexcept {
    try {
        std::vector<uint8_t> bytes =
            CompressBuf(source.Data(), source.Size(), TCompressionLevel::clDefault);
        target = TMemoryStream(std::move(bytes));
    } catch (...) {
        // Failure is reported by an empty target, never by an exception.
        target.Clear();
    }
}

void DecompressStream(const TMemoryStream& source, TMemoryStream& target, size_t limit) noexcept {
    try {
        std::vector<uint8_t> bytes = DecompressBuf(source.Data(), source.Size(), 0, limit);
        target = TMemoryStream(std::move(bytes));
    } catch (...) {
        // Damaged, truncated or oversized input leaves the target empty; the caller then finds
        // no magic and reports the project as unreadable.
        target.Clear();
    }
}

}  // namespace jigsaw
