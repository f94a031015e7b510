#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"

namespace jigsaw {

// The tag and length that open every section of a project stream.
struct TSectionHeader {
    uint16_t Tag = 0;
    uint32_t Length = 0;
};

// Where a stream gets more bytes when a read needs more than it holds. A stream can so be read
// while its bytes are still being made (an inflating project body) and hold only the part being
// read, instead of everything at once.
class TByteSource {
  public:
    virtual ~TByteSource() = default;
    // Appends up to `count` further bytes to `target` and answers how many; fewer only at the
    // end of the source.
    virtual size_t Pull(std::vector<uint8_t>& target, size_t count) = 0;
    // Passes over up to `count` further bytes without keeping them; answers how many there were.
    virtual size_t Pass(size_t count) = 0;
};

// A growable in-memory byte stream with one read/write position, carrying the primitive
// encodings of the project stream: little-endian integers, no padding, counted strings and
// blocks with a u32 byte count.
//
// Writes go to the position and grow the stream as needed. A read that needs more bytes than
// remain raises EReadError; seeking or skipping past the end is allowed and only the next read
// fails. Every count read from the stream is checked against the bytes that remain before
// anything is allocated, so a hostile length can never cause a large allocation.
class TMemoryStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : FData(std::move(bytes)) {}
    TMemoryStream(const void* data, size_t size);

    // The whole content, whatever the position.
    [[nodiscard]] std::span<const uint8_t> Bytes() const noexcept { return FData; }
    [[nodiscard]] const uint8_t* Data() const noexcept { return FData.data(); }
    [[nodiscard]] size_t Size() const noexcept { return FData.size(); }
    [[nodiscard]] size_t Position() const noexcept { return FPosition; }
    // Bytes between the position and the end; 0 when the position lies past the end.
    [[nodiscard]] size_t Remaining() const noexcept {
        return FPosition < FData.size() ? FData.size() - FPosition : 0;
    }

    void Seek(size_t position) noexcept { FPosition = position; }
    void Skip(size_t count) noexcept {
        FPosition = count > SIZE_MAX - FPosition ? SIZE_MAX : FPosition + count;
    }
    // Truncates or zero-extends; the position is kept.
    void SetSize(size_t size) { FData.resize(size); }
    // Empties the stream and rewinds it.
    void Clear() noexcept {
        FData.clear();
        FPosition = 0;
    }
    // Hands the bytes over, leaving the stream empty.
    [[nodiscard]] std::vector<uint8_t> TakeBytes() noexcept;

    // Reads that need more than the stream holds take the missing bytes from `source` (not
    // owned) before they fail, and a skip past the end passes over the source's bytes. Such a
    // stream is read front to back: seeking back works only within what it still holds.
    void SetSource(TByteSource* source) noexcept { FSource = source; }
    // With a source, forgets the bytes before the position once there are many of them, so that
    // reading a long stream holds only its latest part; positions count from the first byte
    // still held. Does nothing to a stream without a source.
    void DropConsumed();
    // The position counted from the very first byte, including those dropped or passed over.
    [[nodiscard]] size_t Offset() const noexcept { return FOrigin + FPosition; }

    // Raw bytes.
    void ReadBytes(void* target, size_t count);
    void WriteBytes(const void* source, size_t count);
    [[nodiscard]] std::vector<uint8_t> ReadBytes(size_t count);
    void WriteBytes(std::span<const uint8_t> bytes) { WriteBytes(bytes.data(), bytes.size()); }

    // Primitives.
    [[nodiscard]] uint8_t ReadU8();
    [[nodiscard]] bool ReadBool();
    [[nodiscard]] uint16_t ReadU16();
    [[nodiscard]] int32_t ReadI32();
    [[nodiscard]] uint32_t ReadU32();
    void WriteU8(uint8_t value) { WriteBytes(&value, 1); }
    void WriteBool(bool value) { WriteU8(value ? 1 : 0); }
    void WriteU16(uint16_t value);
    void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
    void WriteU32(uint32_t value);

    // Counted string: u32 n, then n bytes of 8-bit text (no terminator).
    [[nodiscard]] std::string ReadString();
    void WriteString(std::string_view text);
    // Short string: one length byte, then the bytes.
    [[nodiscard]] std::string ReadShortString();
    void WriteShortString(std::string_view text);
    // Counted block: u32 n, then n opaque bytes.
    [[nodiscard]] std::vector<uint8_t> ReadBlock();
    [[nodiscard]] TMemoryStream ReadBlockStream() { return TMemoryStream(ReadBlock()); }
    void WriteBlock(std::span<const uint8_t> bytes);
    void WriteBlock(const TMemoryStream& stream) { WriteBlock(stream.Bytes()); }

    // Writes exactly `count` bytes read from `source` at its position; 0 copies nothing.
    void CopyFrom(TMemoryStream& source, size_t count);

    // Reads tag and length, then steps back over the length, so that a section's reader starts
    // at the length field and reads it itself.
    [[nodiscard]] TSectionHeader PeekSectionHeader();
    // From the length field, advances 4 + length bytes.
    void SkipSection();
    void WriteSectionHeader(uint16_t tag, uint32_t length);
    // Writes a whole section whose payload was serialised into its own stream first.
    void WriteSection(uint16_t tag, const TMemoryStream& payload);

  private:
    // Makes sure `count` bytes lie at the position, pulling them from the source when there is
    // one; raises EReadError when they cannot be had.
    void Require(size_t count) {
        if (count > Remaining()) Fill(count);
    }
    void Fill(size_t count);
    // With a source, brings the position back inside the held bytes by passing over any bytes
    // a skip went beyond them.
    void PassSkipped();

    std::vector<uint8_t> FData;
    size_t FPosition = 0;
    TByteSource* FSource = nullptr;
    size_t FOrigin = 0;  // bytes before FData[0]: dropped, or passed over by a skip
};

}  // namespace jigsaw
