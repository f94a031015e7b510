/*
 * Checks the byte layout, cursor movement and failures of TMemoryStream, both for a stream that
 * holds its own bytes and for one fed by a TByteSource. Many tests write, seek back and read,
 * because reads and writes share one position. Moving past the end is allowed; it is the following
 * read that raises EReadError.
 */
#include "base/MemoryStream.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

TEST(MemoryStream, PrimitivesAreLittleEndianWithoutPadding) {
    TMemoryStream s;
    // The fields take 1 + 1 + 2 + 4 + 4 = 12 bytes, lowest byte first, so -2 is stored as FE FF FF
    // FF.
    s.WriteU8(0xAB);
    s.WriteBool(true);
    s.WriteU16(0x1234);
    s.WriteI32(-2);
    s.WriteU32(0x89ABCDEF);
    const std::vector<uint8_t> expected = {0xAB, 0x01, 0x34, 0x12, 0xFE, 0xFF,
                                           0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89};
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), expected);

    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0xAB);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadI32(), -2);
    EXPECT_EQ(s.ReadU32(), 0x89ABCDEFu);
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(MemoryStream, CountedStringAndBlockRoundTripIncludingEmpty) {
    TMemoryStream s;
    s.WriteString("");
    s.WriteString("Drovanlix");
    s.WriteBlock(std::vector<uint8_t>{});
    s.WriteBlock(std::vector<uint8_t>{1, 2, 3});
    s.WriteShortString("JIG");
    // Strings and blocks carry a four-byte count, the short string a one-byte count: 4 + 0, 4 + 9,
    // 4 + 0, 4 + 3 and 1 + 3.
    EXPECT_EQ(s.Size(), 4u + 13u + 4u + 7u + 4u);

    s.Seek(0);
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.Position(), 4u);  // an empty string consumes only its count
    EXPECT_EQ(s.ReadString(), "Drovanlix");
    EXPECT_TRUE(s.ReadBlock().empty());
    // 4 + 13 + 4: the empty block also consumes only its count.
    EXPECT_EQ(s.Position(), 21u);
    EXPECT_EQ(s.ReadBlock(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(s.ReadShortString(), "JIG");
}

TEST(MemoryStream, WritesAtThePositionAndGrows) {
    TMemoryStream s(std::vector<uint8_t>{1, 2, 3, 4});
    s.Seek(2);
    // Four bytes from position 2 overwrite the last two and add two more, which gives size 6.
    s.WriteU32(0xFFFFFFFF);
    EXPECT_EQ(s.Size(), 6u);
    EXPECT_EQ(s.Bytes()[1], 2);
    EXPECT_EQ(s.Bytes()[2], 0xFF);
}

TEST(MemoryStream, CopyAppendsExactlyNBytesAndZeroCopiesNothing) {
    TMemoryStream source(std::vector<uint8_t>{9, 8, 7, 6, 5});
    source.Seek(1);
    TMemoryStream target;
    // A count of zero means no bytes, not the whole source, and the source stays where it was.
    target.CopyFrom(source, 0);
    EXPECT_EQ(target.Size(), 0u);
    EXPECT_EQ(source.Position(), 1u);
    target.CopyFrom(source, 3);
    EXPECT_EQ(std::vector<uint8_t>(target.Bytes().begin(), target.Bytes().end()),
              (std::vector<uint8_t>{8, 7, 6}));
    EXPECT_EQ(source.Position(), 4u);
    // One byte is left at position 4 of 5, so asking for two throws instead of copying short.
    EXPECT_THROW(target.CopyFrom(source, 2), EReadError);
}

TEST(MemoryStream, SectionHeaderPeekLeavesPositionAtLength) {
    TMemoryStream s;
    s.WriteSectionHeader(0x1EB8, 3);
    s.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    s.WriteU8(0x55);
    s.Seek(0);
    TSectionHeader h = s.PeekSectionHeader();
    EXPECT_EQ(h.Tag, 0x1EB8);
    EXPECT_EQ(h.Length, 3u);
    EXPECT_EQ(s.Position(), 2u);
    // Expects the position at the length, where the peek left it: 2 + 4 bytes of length + 3 of
    // payload = 9.
    s.SkipSection();
    EXPECT_EQ(s.Position(), 9u);
    EXPECT_EQ(s.ReadU8(), 0x55);
}

// Every read past the end fails with the one stream error, and no count read from the stream
// is trusted before it is checked against what remains.
TEST(MemoryStream, ReadsPastTheEndFailWithStreamReadError) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<void(TMemoryStream&)> read;
    };
    const std::vector<Case> cases = {
        {"u8 of empty", {}, [](TMemoryStream& s) { (void)s.ReadU8(); }},
        {"u16 of one byte", {1}, [](TMemoryStream& s) { (void)s.ReadU16(); }},
        {"u32 of three bytes", {1, 2, 3}, [](TMemoryStream& s) { (void)s.ReadU32(); }},
        {"string longer than stream",
         {5, 0, 0, 0, 'a'},
         [](TMemoryStream& s) { (void)s.ReadString(); }},
        {"block claiming 100 MB in 20 bytes",
         {0x00, 0xE1, 0xF5, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [](TMemoryStream& s) { (void)s.ReadBlock(); }},
        {"block claiming 4 GiB",
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](TMemoryStream& s) { (void)s.ReadBlock(); }},
        {"short string", {3, 'a'}, [](TMemoryStream& s) { (void)s.ReadShortString(); }},
        {"read after a skip past the end",
         {1, 2},
         [](TMemoryStream& s) {
             // The skip succeeds; the read after it is what fails.
             s.Skip(10);
             (void)s.ReadU8();
         }},
        {"section header of five bytes",
         {1, 0, 2, 0, 0},
         [](TMemoryStream& s) { (void)s.PeekSectionHeader(); }},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        try {
            c.read(s);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error") << c.name;
        }
    }
}

TEST(MemoryStream, SkipAndSeekPastTheEndDoNotFailByThemselves) {
    TMemoryStream s(std::vector<uint8_t>{1, 2});
    s.Skip(100);
    s.Seek(1000);
    // 1000 + SIZE_MAX overflows size_t, and size minus position would wrap below zero; Remaining
    // has to answer 0 all the same.
    s.Skip(SIZE_MAX);
    EXPECT_EQ(s.Remaining(), 0u);
}

// The bytes 0, 1, 2, ... (mod 251) handed out on demand, counting what it was asked for.
class TCountingSource final : public TByteSource {
  public:
    explicit TCountingSource(size_t size) : FSize(size) {}
    // Appends to target without clearing it, and returns less than count once the source runs out.
    // Each value follows from its offset, so a test can compute the byte it should see.
    size_t Pull(std::vector<uint8_t>& target, size_t count) override {
        const size_t n = std::min(count, FSize - FNext);
        for (size_t i = 0; i < n; ++i) target.push_back(static_cast<uint8_t>((FNext + i) % 251));
        FNext += n;
        Pulled += n;
        return n;
    }
    // Advances like Pull but hands nothing out and leaves Pulled alone, which is how the test
    // tells skipping from reading.
    size_t Pass(size_t count) override {
        const size_t n = std::min(count, FSize - FNext);
        FNext += n;
        return n;
    }
    size_t Pulled = 0;

  private:
    size_t FSize;
    // Stays at or below FSize, so FSize - FNext cannot underflow.
    size_t FNext = 0;
};

// A stream fed from a source reads as if it held every byte, while skips pass over the source's
// bytes without pulling them and dropping forgets what was read.
TEST(MemoryStream, ReadsFromASourceAsIfItHeldEveryByte) {
    TCountingSource source(10'000'000);
    TMemoryStream s;
    // The stream gets a plain pointer; source is declared first and therefore outlives it.
    s.SetSource(&source);
    EXPECT_EQ(s.ReadU8(), 0);
    EXPECT_EQ(s.ReadU16(), 1 | (2 << 8));
    // Three bytes are already read, so this lands on offset 5,000,000 exactly.
    s.Skip(5'000'000 - 3);
    EXPECT_EQ(s.Offset(), 5'000'000u);
    EXPECT_EQ(s.ReadU8(), 5'000'000 % 251);
    EXPECT_LT(source.Pulled, 1'000'000u);  // the skipped bytes were passed over, not pulled

    // A large block comes straight from the source.
    const std::vector<uint8_t> block = s.ReadBytes(3'000'000);
    // One byte was read after the skip, so the block spans offsets 5,000,001 to 8,000,000.
    ASSERT_EQ(block.size(), 3'000'000u);
    EXPECT_EQ(block.front(), 5'000'001 % 251);
    EXPECT_EQ(block.back(), 8'000'000 % 251);
    EXPECT_EQ(s.Offset(), 8'000'001u);

    // Offset counts from the start of the source, so forgetting bytes already read must not change
    // it.
    s.DropConsumed();
    EXPECT_EQ(s.Offset(), 8'000'001u);
    EXPECT_EQ(s.ReadU8(), 8'000'001 % 251);
    // From 8,000,002 this goes two bytes beyond the source's 10,000,000, so the next read has
    // nothing to return.
    s.Skip(2'000'000);
    EXPECT_THROW((void)s.ReadU8(), EReadError);

    TCountingSource small(3);
    TMemoryStream t;
    t.SetSource(&small);
    EXPECT_THROW((void)t.ReadU32(), EReadError);
    TMemoryStream plain(std::vector<uint8_t>{1, 2, 3});
    plain.Seek(2);
    plain.DropConsumed();  // nothing happens to a stream without a source
    EXPECT_EQ(plain.Position(), 2u);
    EXPECT_EQ(plain.Size(), 3u);
}

}  // namespace
}  // namespace jigsaw
