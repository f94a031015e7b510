/*
 * Checks two tagged formats: sections with a two-byte tag and four-byte length, and records with
 * four bytes for each. The reader hands every entry before the end tag to a callback; true means
 * the callback consumed it, false makes the reader step over the payload. Running out of bytes
 * before the end tag raises EReadError.
 */
#include "base/Sections.h"

#include <gtest/gtest.h>

#include <vector>

namespace jigsaw {
namespace {

constexpr uint16_t kKnown = 7;
constexpr uint16_t kEnd = 99;

// A known section whose payload is a u32 value followed by a skip count.
void WriteKnown(TMemoryStream& s, uint32_t value, uint32_t skip) {
    // The length covers the two u32 fields only; the filler after them is announced by the skip
    // count alone.
    s.WriteSectionHeader(kKnown, 8);
    s.WriteU32(value);
    s.WriteU32(skip);
    for (uint32_t i = 0; i < skip; ++i) s.WriteU8(0xEE);
}

std::vector<uint32_t> ReadAll(TMemoryStream& s) {
    std::vector<uint32_t> values;
    // The callback starts at the length field, so it must refuse an unknown tag before reading
    // anything, or the reader would skip from the wrong place.
    ReadSections(s, kEnd, [&](uint16_t tag, TMemoryStream& in) {
        if (tag != kKnown) return false;
        (void)in.ReadU32();  // length
        values.push_back(in.ReadU32());
        // Without this the next tag would be read out of the 0xEE filler.
        ReadSkipCount(in);
        return true;
    });
    return values;
}

TEST(Sections, UnknownSectionOfLengthTenConsumesSixteenBytes) {
    TMemoryStream s;
    s.WriteSectionHeader(1234, 10);
    for (int i = 0; i < 10; ++i) s.WriteU8(0);
    s.WriteSectionHeader(kEnd, 0);
    s.WriteU8(0x42);
    s.Seek(0);
    EXPECT_TRUE(ReadAll(s).empty());
    // 2 + 4 + 10 bytes for the unknown section, then 6 for the empty end section.
    EXPECT_EQ(s.Position(), 16u + 6u);
    EXPECT_EQ(s.ReadU8(), 0x42);
}

TEST(Sections, SkipCountIsHonouredBeforeTheNextSection) {
    TMemoryStream s;
    WriteKnown(s, 11, 5);
    WriteKnown(s, 22, 0);
    s.WriteSectionHeader(kEnd, 0);
    s.Seek(0);
    EXPECT_EQ(ReadAll(s), (std::vector<uint32_t>{11, 22}));
}

TEST(Sections, StreamEndingBeforeItsEndTagFails) {
    TMemoryStream s;
    WriteKnown(s, 11, 0);
    s.Seek(0);
    EXPECT_THROW(ReadAll(s), EReadError);
}

TEST(Sections, EndSectionWithPayloadIsSteppedOver) {
    TMemoryStream s;
    s.WriteSectionHeader(kEnd, 3);
    s.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    s.Seek(0);
    EXPECT_TRUE(ReadAll(s).empty());
    EXPECT_EQ(s.Position(), 9u);
}

TEST(RecordStream, UnknownRecordBeforeTheEndIsAsIfAbsent) {
    TMemoryStream s;
    s.WriteU32(1);  // known
    s.WriteU32(4);
    s.WriteU32(0xCAFE);
    s.WriteU32(77);  // unknown
    s.WriteU32(3);
    s.WriteBytes(std::vector<uint8_t>{9, 9, 9});
    s.WriteU32(0xFFFF);  // end
    s.WriteU32(0);
    s.WriteU8(0x42);
    s.Seek(0);

    std::vector<uint32_t> seen;
    // Unlike a section callback, this one gets the length as an argument and starts at the
    // payload.
    ReadRecordStream(s, 0xFFFF, [&](uint32_t tag, uint32_t, TMemoryStream& in) {
        if (tag != 1) return false;
        seen.push_back(in.ReadU32());
        return true;
    });
    EXPECT_EQ(seen, std::vector<uint32_t>{0xCAFE});
    EXPECT_EQ(s.ReadU8(), 0x42);
}

TEST(RecordStream, TruncatedStreamFails) {
    TMemoryStream s;
    s.WriteU32(1);
    s.WriteU32(4);
    s.Seek(0);
    // The record claims four bytes that the stream lacks, and no end tag follows.
    EXPECT_THROW(
        ReadRecordStream(s, 0xFFFF, [](uint32_t, uint32_t, TMemoryStream&) { return false; }),
        EReadError);
}

}  // namespace
}  // namespace jigsaw
