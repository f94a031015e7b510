/*
 * Moves bytes between one growing buffer and the callers at a single shared position, and builds
 * the integers, strings, blocks and sections out of those raw transfers. A read first makes sure
 * its bytes are held, which pulls from the source when one is set, and only then touches the
 * buffer and advances. Writes funnel into WriteBytes, which grows the buffer. DropConsumed,
 * PassSkipped and large block reads forget held bytes and raise FOrigin to match, so that Offset()
 * keeps counting from the first byte.
 */
#include "base/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace jigsaw {

TMemoryStream::TMemoryStream(const void* data, size_t size)
    : FData(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

std::vector<uint8_t> TMemoryStream::TakeBytes() noexcept {
    std::vector<uint8_t> bytes = std::move(FData);
    // A moved-from vector has no promised content, so it is emptied explicitly; the position goes
    // back to 0 with it.
    Clear();
    return bytes;
}

namespace {

// A read of a few bytes from a source takes this much more, so that reading a record field by
// field does not call the source for every field.
constexpr size_t kReadAhead = 64 * 1024;
// Consumed bytes are forgotten only in pieces of this size, so that dropping them costs little
// next to reading them.
constexpr size_t kDropThreshold = 1024 * 1024;

}  // namespace

void TMemoryStream::PassSkipped() {
    if (FPosition <= FData.size()) return;
    // With 100 bytes held and the position at 130, the gap is 30: the 100 are forgotten, the
    // source passes over 30, and FOrigin has grown by 130 while the position is 0, so Offset() is
    // unchanged.
    const size_t gap = FPosition - FData.size();
    FOrigin += FData.size();
    FData.clear();
    FPosition = 0;
    const size_t passed = FSource->Pass(gap);
    FOrigin += passed;
    if (passed < gap) {
        // The skip went past the end of the source: the position stays there, as it would in a
        // stream holding every byte.
        FPosition = gap - passed;
        throw EReadError();
    }
}

void TMemoryStream::Fill(size_t count) {
    if (FSource == nullptr) throw EReadError();
    PassSkipped();
    // Require calls this only when count exceeds Remaining(), so the subtraction cannot wrap.
    size_t missing = count - Remaining();
    size_t want = std::max(missing, kReadAhead);
    while (missing > 0) {
        const size_t got = FSource->Pull(FData, want);
        // Bytes pulled before the failure stay in FData and the position has not moved, so a
        // shorter read can still succeed.
        if (got == 0) throw EReadError();
        missing -= std::min(missing, got);
        // Only the first pull reads ahead; a further one asks just for what is still lacking.
        want = missing;
    }
}

void TMemoryStream::DropConsumed() {
    if (FSource == nullptr) return;
    // After a skip the position may lie past the held bytes. Only held bytes can be dropped; the
    // excess stays in FPosition for PassSkipped to settle.
    const size_t drop = std::min(FPosition, FData.size());
    // A small consumed part is kept unless it is the whole buffer, since erasing then has no tail
    // to move.
    if (drop < kDropThreshold && drop < FData.size()) return;
    FData.erase(FData.begin(), FData.begin() + static_cast<ptrdiff_t>(drop));
    FOrigin += drop;
    FPosition -= drop;
}

void TMemoryStream::ReadBytes(void* target, size_t count) {
    if (count == 0) return;
    Require(count);
    std::memcpy(target, FData.data() + FPosition, count);
    FPosition += count;
}

std::vector<uint8_t> TMemoryStream::ReadBytes(size_t count) {
    if (count > Remaining() && FSource != nullptr) {
        // A large block (a picture, a sound) goes straight from the source into its own
        // buffer, so that it is never held twice.
        PassSkipped();
        std::vector<uint8_t> bytes(FData.begin() + static_cast<ptrdiff_t>(FPosition), FData.end());
        // With 14 bytes held and the position at 10, the result starts with the last 4 bytes.
        // FOrigin grows by 10 here and by the full count at the end, which covers those 4 and the
        // pulled ones.
        FOrigin += FPosition;
        FData.clear();
        FPosition = 0;
        while (bytes.size() < count) {
            const size_t got = FSource->Pull(bytes, count - bytes.size());
            if (got == 0) throw EReadError();
        }
        FOrigin += count;
        return bytes;
    }
    Require(count);
    std::vector<uint8_t> bytes(FData.begin() + static_cast<ptrdiff_t>(FPosition),
                               FData.begin() + static_cast<ptrdiff_t>(FPosition + count));
    FPosition += count;
    return bytes;
}

void TMemoryStream::WriteBytes(const void* source, size_t count) {
    if (count == 0) return;
    // Compared by subtraction because the sum itself could wrap, for instance after Skip has
    // saturated the position.
    if (FPosition > std::numeric_limits<size_t>::max() - count) throw EWriteError();
    // When the position lies past the end, resize fills the gap with zero bytes.
    if (FPosition + count > FData.size()) FData.resize(FPosition + count);
    std::memcpy(FData.data() + FPosition, source, count);
    FPosition += count;
}

uint8_t TMemoryStream::ReadU8() {
    Require(1);
    return FData[FPosition++];
}

bool TMemoryStream::ReadBool() {
    return ReadU8() != 0;
}

uint16_t TMemoryStream::ReadU16() {
    Require(2);
    // The pointer is taken after Require, since a pull may reallocate FData.
    const uint8_t* p = FData.data() + FPosition;
    FPosition += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t TMemoryStream::ReadU32() {
    Require(4);
    const uint8_t* p = FData.data() + FPosition;
    FPosition += 4;
    // Each byte is widened to unsigned before its shift, so that a top byte of 0x80 or more does
    // not land in the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t TMemoryStream::ReadI32() {
    return static_cast<int32_t>(ReadU32());
}

void TMemoryStream::WriteU16(uint16_t value) {
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    WriteBytes(b, 2);
}

void TMemoryStream::WriteU32(uint32_t value) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    WriteBytes(b, 4);
}

std::string TMemoryStream::ReadString() {
    uint32_t n = ReadU32();
    Require(n);
    std::string text(reinterpret_cast<const char*>(FData.data() + FPosition), n);
    FPosition += n;
    return text;
}

void TMemoryStream::WriteString(std::string_view text) {
    // The size is tested before the count goes out, so text that is too long leaves the stream
    // untouched.
    if (text.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError();
    WriteU32(static_cast<uint32_t>(text.size()));
    WriteBytes(text.data(), text.size());
}

std::string TMemoryStream::ReadShortString() {
    uint8_t n = ReadU8();
    Require(n);
    std::string text(reinterpret_cast<const char*>(FData.data() + FPosition), n);
    FPosition += n;
    return text;
}

void TMemoryStream::WriteShortString(std::string_view text) {
    if (text.size() > 255) throw EWriteError();
    WriteU8(static_cast<uint8_t>(text.size()));
    WriteBytes(text.data(), text.size());
}

std::vector<uint8_t> TMemoryStream::ReadBlock() {
    return ReadBytes(ReadU32());
}

void TMemoryStream::WriteBlock(std::span<const uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError();
    WriteU32(static_cast<uint32_t>(bytes.size()));
    WriteBytes(bytes.data(), bytes.size());
}

void TMemoryStream::CopyFrom(TMemoryStream& source, size_t count) {
    if (count == 0) return;
    // Brings all the bytes into the source's FData first, because the plain copy below reads them
    // there through a pointer.
    source.Require(count);
    // Copy through a temporary when both are the same stream, since writing may reallocate.
    if (&source == this) {
        // The read moves the shared position, so the copy lands right behind the original: copying
        // 2 at the start of ABCD gives ABAB.
        std::vector<uint8_t> bytes = source.ReadBytes(count);
        WriteBytes(bytes.data(), bytes.size());
        return;
    }
    WriteBytes(source.FData.data() + source.FPosition, count);
    source.FPosition += count;
}

TSectionHeader TMemoryStream::PeekSectionHeader() {
    TSectionHeader header;
    header.Tag = ReadU16();
    header.Length = ReadU32();
    // Stepping back is possible because ReadU32 has just made these 4 bytes held, and nothing has
    // dropped them since.
    FPosition -= 4;
    return header;
}

void TMemoryStream::SkipSection() {
    uint32_t length = ReadU32();
    // A length beyond the end is not noticed here; the next read that needs bytes raises the
    // error.
    Skip(length);
}

void TMemoryStream::WriteSectionHeader(uint16_t tag, uint32_t length) {
    WriteU16(tag);
    WriteU32(length);
}

void TMemoryStream::WriteSection(uint16_t tag, const TMemoryStream& payload) {
    if (payload.Size() > std::numeric_limits<uint32_t>::max()) throw EWriteError();
    WriteSectionHeader(tag, static_cast<uint32_t>(payload.Size()));
    WriteBytes(payload.Data(), payload.Size());
}

}  // namespace jigsaw
