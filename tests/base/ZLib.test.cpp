#include "base/ZLib.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Random.h"

namespace jigsaw {
namespace {

std::vector<uint8_t> Bytes(const TMemoryStream& s) {
    return {s.Bytes().begin(), s.Bytes().end()};
}

TMemoryStream RandomContent(size_t n, uint64_t seed) {
    RandSeed(seed);
    TMemoryStream s;
    // Half random, half repetitive, so that deflate both stores and matches.
    for (size_t i = 0; i < n; ++i) s.WriteU8(static_cast<uint8_t>(i % 2 ? Random(256) : i % 7));
    return s;
}

TEST(ZLib, LevelIndexesMapOntoZLibLevels) {
    EXPECT_EQ(ZLibLevel(TCompressionLevel::clNone), 0);
    EXPECT_EQ(ZLibLevel(TCompressionLevel::clFastest), 1);
    EXPECT_EQ(ZLibLevel(TCompressionLevel::clDefault), -1);
    EXPECT_EQ(ZLibLevel(TCompressionLevel::clMax), 9);
}

TEST(ZLib, StreamRoundTripsRewindTheTarget) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{100000}}) {
        TMemoryStream source = RandomContent(n, n);
        source.Seek(n / 2);  // the whole content is used, whatever the position
        TMemoryStream packed, unpacked;
        CompressStream(source, packed);
        ASSERT_GE(packed.Size(), 2u);
        EXPECT_EQ(packed.Position(), 0u);
        EXPECT_EQ(packed.Bytes()[0], 0x78);
        EXPECT_EQ(packed.Bytes()[1], 0x9C);
        DecompressStream(packed, unpacked);
        EXPECT_EQ(Bytes(unpacked), Bytes(source)) << n;
        EXPECT_EQ(unpacked.Position(), 0u);
    }
}

TEST(ZLib, EmptyStreamCompressesToAFewBytes) {
    TMemoryStream empty, packed;
    CompressStream(empty, packed);
    EXPECT_GT(packed.Size(), 2u);
    EXPECT_LT(packed.Size(), 16u);
}

TEST(ZLib, BufferRoundTripAtEveryLevel) {
    TMemoryStream content = RandomContent(5000, 3);
    for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clFastest,
                       TCompressionLevel::clDefault, TCompressionLevel::clMax}) {
        auto packed = CompressBuf(content.Data(), content.Size(), level);
        auto unpacked = DecompressBuf(packed.data(), packed.size(), 0);
        EXPECT_EQ(unpacked, Bytes(content));
        // An estimate that is too small or too large changes nothing in the result.
        EXPECT_EQ(DecompressBuf(packed.data(), packed.size(), 10), Bytes(content));
        EXPECT_EQ(DecompressBuf(packed.data(), packed.size(), 1 << 20), Bytes(content));
        // No limit at all is a limit too.
        EXPECT_EQ(DecompressBuf(packed.data(), packed.size(), 0, SIZE_MAX), Bytes(content));
    }
}

// Every damaged source leaves the target empty and lets nothing escape; the buffer function
// raises the decompression error with zlib's message.
TEST(ZLib, DamagedSourcesLeaveTheTargetEmpty) {
    TMemoryStream content = RandomContent(20000, 9);
    std::vector<uint8_t> good =
        CompressBuf(content.Data(), content.Size(), TCompressionLevel::clDefault);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> badChecksum = good;
    badChecksum.back() ^= 0xFF;
    std::vector<uint8_t> corrupt = good;
    for (size_t i = 10; i < 40; ++i) corrupt[i] = 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> source;
    };
    const Case cases[] = {
        {"empty source", {}},
        {"not a zlib header", {'J', 'I', 'G', 'S', 'A', 'W', 0, 0}},
        {"header only", {0x78, 0x9C}},
        {"cut off", truncated},
        {"checksum mismatch", badChecksum},
        {"corrupt blocks", corrupt},
        // A header asking for a preset dictionary: inflate answers that it needs one, again
        // and again, and that must end the inflate rather than spin.
        {"preset dictionary", {0x78, 0xBB, 0x00, 0x00, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        TMemoryStream source(c.source), target(std::vector<uint8_t>{1, 2, 3});
        DecompressStream(source, target);
        EXPECT_EQ(target.Size(), 0u) << c.name;
        EXPECT_THROW((void)DecompressBuf(c.source.data(), c.source.size(), 0), EZDecompressionError)
            << c.name;
    }
    try {
        (void)DecompressBuf(truncated.data(), truncated.size(), 0);
    } catch (const EZDecompressionError& e) {
        EXPECT_EQ(e.Message(), "buffer error");
    }
}

TEST(ZLib, TrailingBytesAfterTheStreamAreIgnored) {
    TMemoryStream content = RandomContent(1000, 4);
    std::vector<uint8_t> packed =
        CompressBuf(content.Data(), content.Size(), TCompressionLevel::clDefault);
    packed.insert(packed.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    TMemoryStream source(packed), target;
    DecompressStream(source, target);
    EXPECT_EQ(Bytes(target), Bytes(content));
}

// A small body that would inflate far beyond the bound is refused like a damaged one instead of
// being allowed to take all memory.
TEST(ZLib, InflatingPastTheBoundFails) {
    std::vector<uint8_t> zeros(4 << 20, 0);
    std::vector<uint8_t> bomb = CompressBuf(zeros.data(), zeros.size(), TCompressionLevel::clMax);
    ASSERT_LT(bomb.size(), 10000u);
    TMemoryStream source(bomb), target;
    DecompressStream(source, target, 1 << 20);
    EXPECT_EQ(target.Size(), 0u);
    DecompressStream(source, target, 4 << 20);
    EXPECT_EQ(target.Size(), zeros.size());
}

// Any stream may inflate to the free allowance; beyond it, to its size times the ratio; and
// nothing past the ceiling. The inflater takes the limit of its own input unless given one.
TEST(ZLib, TheInflateLimitFollowsTheCompressedSize) {
    const std::pair<size_t, size_t> cases[] = {
        {0, kFreeInflatedSize},
        {kFreeInflatedSize / kMaxInflateRatio, kFreeInflatedSize},
        {kFreeInflatedSize / kMaxInflateRatio + 1, kFreeInflatedSize + kMaxInflateRatio},
        {kMaxInflatedSize / kMaxInflateRatio, kMaxInflatedSize},
        {kMaxInflatedSize, kMaxInflatedSize},
        {SIZE_MAX, kMaxInflatedSize},
    };
    for (const auto& [compressed, limit] : cases) EXPECT_EQ(InflateLimit(compressed), limit);
    const std::vector<uint8_t> packed = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(TInflater(packed).Limit(), kFreeInflatedSize);
    EXPECT_EQ(TInflater(packed, 10).Limit(), 10u);
}

// The incremental inflater hands out the same bytes as the whole inflate, however the reads and
// passes are cut, and fails where the whole inflate fails.
TEST(ZLib, InflaterHandsOutTheStreamInPieces) {
    TMemoryStream content = RandomContent(300000, 5);
    const std::vector<uint8_t> whole = Bytes(content);
    const std::vector<uint8_t> packed =
        CompressBuf(content.Data(), content.Size(), TCompressionLevel::clDefault);
    TInflater inflater(packed);
    std::vector<uint8_t> head;
    EXPECT_EQ(inflater.Pull(head, 10), 10u);
    EXPECT_EQ(inflater.Pass(100000), 100000u);
    std::vector<uint8_t> rest;
    EXPECT_EQ(inflater.Pull(rest, 1 << 30), whole.size() - 100010);
    EXPECT_TRUE(inflater.AtEnd());
    EXPECT_EQ(inflater.Pull(rest, 5), 0u);
    EXPECT_EQ(std::vector<uint8_t>(whole.begin(), whole.begin() + 10), head);
    EXPECT_EQ(std::vector<uint8_t>(whole.begin() + 100010, whole.end()), rest);

    // Passing over bytes counts against the limit as much as handing them out.
    TInflater bounded(packed, 200000);
    EXPECT_THROW((void)bounded.Pass(SIZE_MAX), EZDecompressionError);
    EXPECT_THROW((void)bounded.Pass(1), EZDecompressionError);
    TInflater exact(packed, whole.size());
    EXPECT_NO_THROW(exact.Finish());

    std::vector<uint8_t> badChecksum = packed;
    badChecksum.back() ^= 1;
    TInflater damaged(badChecksum);
    std::vector<uint8_t> out;
    EXPECT_EQ(damaged.Pull(out, 1000), 1000u);  // the damage shows only at the end
    EXPECT_THROW(damaged.Finish(), EZDecompressionError);
}

}  // namespace
}  // namespace jigsaw
