#include "base/ZLib.h"

#include <zlib.h>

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
    z_stream z = NewZStream();
    const size_t step = std::max<size_t>(RoundUp256(size), 256);
    std::vector<uint8_t> out;
    out.resize(std::min(estimate != 0 ? estimate : step, limit));
    int rc = inflateInit(&z);
    if (rc < 0) throw EZDecompressionError(zError(rc));
    const auto* in = static_cast<const Bytef*>(input);
    size_t consumed = 0;
    size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= limit) {
                inflateEnd(&z);
                throw EZDecompressionError(zError(Z_MEM_ERROR));
            }
            out.resize(std::min(out.size() + step, limit));
        }
        z.next_in = const_cast<Bytef*>(in + consumed);
        z.avail_in = Slice(size - consumed);
        z.next_out = out.data() + produced;
        z.avail_out = Slice(out.size() - produced);
        size_t before_in = z.avail_in, before_out = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        consumed += before_in - z.avail_in;
        produced += before_out - z.avail_out;
        if (rc == Z_STREAM_END) break;
        // A buffer error with room left means the input ran out before the end of the stream:
        // truncated data, which must end the loop rather than spin.
        bool stalled = rc == Z_BUF_ERROR && produced < out.size();
        if ((rc < 0 && rc != Z_BUF_ERROR) || stalled ||
            (rc == Z_OK && consumed == size && produced < out.size())) {
            inflateEnd(&z);
            throw EZDecompressionError(zError(rc == Z_OK ? Z_BUF_ERROR : rc));
        }
    }
    inflateEnd(&z);
    out.resize(produced);
    out.shrink_to_fit();
    return out;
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
